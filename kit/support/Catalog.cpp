// Translations through glibc's gettext: the locale and the catalogs' folder
// set up once, on the first text translated or when the application starts.

#include <Catalog.h>

#include "support/Translations.h"

#include <libintl.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The catalogs' folder: BE_LOCALE_DIR when set, else share/locale of the
// prefix the executable is installed in.
std::string LocaleFolder()
{
	const char* named = getenv("BE_LOCALE_DIR");
	if (named != nullptr && *named != '\0')
		return named;
	char path[PATH_MAX];
	const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
	if (length <= 0)
		return KIT_LOCALE_FALLBACK;
	path[length] = '\0';
	char* slash = strrchr(path, '/');
	if (slash == nullptr)
		return KIT_LOCALE_FALLBACK;
	*slash = '\0';
	return std::string(path) + "/" KIT_LOCALE_FROM_BINDIR;
}

bool Start()
{
	// Only the language and the character set follow the user: numbers in
	// the fields and the settings stay in the C locale's form.
	setlocale(LC_MESSAGES, "");
	setlocale(LC_CTYPE, "");
	bindtextdomain(KIT_TEXT_DOMAIN, LocaleFolder().c_str());
	bind_textdomain_codeset(KIT_TEXT_DOMAIN, "UTF-8");
	textdomain(KIT_TEXT_DOMAIN);
	return true;
}

} // namespace

void kit::StartTranslations()
{
	static const bool started = Start();
	(void)started;
}

const char* be_translate(const char* text)
{
	kit::StartTranslations();
	return dgettext(KIT_TEXT_DOMAIN, text);
}
