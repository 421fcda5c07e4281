#ifndef _CATALOG_H
#define _CATALOG_H

// The program's texts in the user's language. The catalogs are gettext's,
// in the program's text domain, found under share/locale beside the folder
// of the executable (BE_LOCALE_DIR names another folder, as the tests do).
// The language comes from LANGUAGE, LC_ALL, LC_MESSAGES and LANG; numbers
// are written and read as in the C locale whatever the language.

// `text` in the user's language, or `text` itself when no catalog has it.
const char* be_translate(const char* text);

// Marks a text for the catalogs and translates it where it is used.
#define B_TRANSLATE(text) be_translate(text)
// Marks a text for the catalogs where it is written, for a B_TRANSLATE of
// the variable that holds it where it is used.
#define B_TRANSLATE_MARK(text) (text)

#endif
