#pragma once

#include "decode/AnswerDispatch.h"

// The engine dispatch with every decoder of the program registered. Each family decoder adds its one
// registration call in EngineDispatch.cpp.
const AnswerDispatch& engineDispatch();

// Registers the decoders of the trouble-code, identification, service-record and ADC answers.
void registerCommonDecoders(AnswerDispatch& dispatch);
