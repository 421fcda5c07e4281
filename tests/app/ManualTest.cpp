// The manual cannot fall behind the program: it names every item of the
// window's menu, and every option --help lists (checked by
// tests/package/metadata.sh, which runs the program).

#include "PickerFixture.h"

#include <MenuItem.h>
#include <PopUpMenu.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using PickerManual = PickerFixture;

// The manual's words with roff's font changes and escaped hyphens taken out.
std::string ManualText()
{
	std::ifstream file(QUELVA_SOURCE_DIR "/resources/quelva.1");
	std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	std::string plain;
	for (size_t i = 0; i < text.size(); i++) {
		if (text.compare(i, 2, "\\f") == 0 && i + 2 < text.size()) {
			i += 2;
			continue;
		}
		if (text.compare(i, 2, "\\-") == 0) {
			plain += '-';
			i++;
			continue;
		}
		plain += text[i];
	}
	return plain;
}

TEST_F(PickerManual, NamesEveryMenuItem)
{
	const std::string manual = ManualText();
	ASSERT_FALSE(manual.empty());
	BApplication app(kAppSignature);
	window* picker = new window();
	ASSERT_GT(picker->menu->CountItems(), 0);
	for (int32 i = 0; i < picker->menu->CountItems(); i++) {
		BMenuItem* item = picker->menu->ItemAt(i);
		if (item->IsSeparator())
			continue;
		EXPECT_NE(manual.find(item->Label()), std::string::npos) << item->Label();
	}
	ASSERT_TRUE(picker->Lock());
	picker->Quit();
}

} // namespace
