#ifndef KIT_TRANSLATIONS_H
#define KIT_TRANSLATIONS_H

namespace kit {

// The user's language and the program's catalogs, set up once; called by
// the application before it prints or shows anything, so that setlocale
// runs while the process has one thread.
void StartTranslations();

} // namespace kit

#endif
