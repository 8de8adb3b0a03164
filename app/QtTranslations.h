#pragma once

// Qt's own texts (standard buttons, file and print dialogs) in Russian, like the rest of the program.
namespace QtTranslations {

// Loads Qt's Russian catalogue from the Qt installation; false when it is not installed (the texts stay
// in English and the program runs on). Call once the application object exists.
bool install();

} // namespace QtTranslations
