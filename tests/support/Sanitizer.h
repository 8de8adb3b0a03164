#pragma once

// Which sanitizer this build runs under. g++ says so with __SANITIZE_THREAD__ / __SANITIZE_ADDRESS__,
// clang (14 at least) only through __has_feature; QM_THREAD_SANITIZER and QM_ADDRESS_SANITIZER are 1 under
// either compiler, else 0.
#if defined(__SANITIZE_THREAD__)
#define QM_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QM_THREAD_SANITIZER 1
#endif
#endif
#ifndef QM_THREAD_SANITIZER
#define QM_THREAD_SANITIZER 0
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef QM_ADDRESS_SANITIZER
#define QM_ADDRESS_SANITIZER 0
#endif

// QProcess starts children in the parent's address space (vfork-like); ThreadSanitizer loses track of
// this process's memory afterwards and reports races in later tests.
#if QM_THREAD_SANITIZER
#define SKIP_UNDER_TSAN() GTEST_SKIP() << "child processes confuse ThreadSanitizer"
#else
#define SKIP_UNDER_TSAN() (void)0
#endif
