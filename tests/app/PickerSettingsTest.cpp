/*
 * Takes the color picker through quit and restart and checks what its settings file carries over:
 * the well colors, the current color, the background and the mode. A typical test prepares a file
 * or leaves it out, calls Start and Sync, compares or changes the window, then calls Stop and
 * looks at the file that the quit saved. Window state is read inside Locked, because the window
 * belongs to a running looper. The rounds of a test share one settings path, and some tests also
 * change the environment, signal handlers or a resource limit, so stale files and altered process
 * state must not leak into the next round.
 */
#include "PickerFixture.h"

#include "BackgroundView.h"
#include "ColorControl.h"
#include "ColorView.h"
#include "ColorWell.h"
#include "Notation.h"

#include <MenuItem.h>
#include <TextControl.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using PickerSettings = PickerFixture;

// The current color a window has when no settings are restored; kGray is the background in the
// same situation.
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kGray = {216, 216, 216, 255};

// Gives each well a different color, alpha included, so that swapped wells or channels show up.
// Well 1 is {20, 254, 7, 19} and the last, well 12, is {240, 243, 84, 228}; from 13 on, 20 * i
// would exceed 255 and wrap.
rgb_color WellColor(int32 i)
{
	return rgb_color{uint8(20 * i), uint8(255 - i), uint8(7 * i), uint8(i * 19)};
}

// Adds a color as raw bytes in the order red, green, blue, alpha. The size and type can be
// overridden to make malformed fields; size must not exceed 4, the length of the local array that
// AddData reads.
void AddColor(BMessage* message, const char* name, rgb_color color, ssize_t size = 4,
			  type_code type = B_RGB_COLOR_TYPE)
{
	const uint8 bytes[4] = {color.red, color.green, color.blue, color.alpha};
	message->AddData(name, type, bytes, size, true, 1);
}

// Changes each kind of setting in one run, then starts a second run and expects to find them all.
// Wells are set directly, while mode, color and background go through messages as they would from
// a user.
TEST_F(PickerSettings, EverythingSavedComesBack)
{
	Start();
	Sync();
	// The alpha of 0 differs from the default 255, so losing the alpha on the way to the file or
	// back would be noticed.
	const rgb_color current = {12, 34, 56, 0};
	const rgb_color back = {200, 100, 50, 128};
	Locked([&] {
		for (int32 i = 0; i < kWellCount; i++)
			win->well[i]->SetColor(WellColor(i));
	});
	BMessage mode(MSG_MODE);
	mode.AddInt32("index", MODE_HEX);
	Post(mode);
	BMessage onPreview(B_PASTE);
	AddColor(&onPreview, "RGBColor", current);
	// The middle of the preview, which spans 320 to 390 across and 10 to 80 down. Drop points
	// travel in screen coordinates, hence the conversion.
	onPreview.AddPoint("_drop_point_", win->ConvertToScreen(BPoint(355, 45)));
	Post(onPreview);
	BMessage onBackground(B_PASTE);
	AddColor(&onBackground, "RGBColor", back);
	// A height of 90 lies between the preview and sliders, which end at 80, and the wells, which
	// begin at 100, so this drop lands on the bare background.
	onBackground.AddPoint("_drop_point_", win->ConvertToScreen(BPoint(200, 90)));
	Post(onBackground);
	Stop();

	Start();
	Sync();
	Locked([&] {
		for (int32 i = 0; i < kWellCount; i++)
			EXPECT_EQ(win->well[i]->GetColor(), WellColor(i)) << "well " << i;
		EXPECT_EQ(win->color, current);
		EXPECT_EQ(win->background->ViewColor(), back);
		EXPECT_EQ(win->mode, MODE_HEX);
		EXPECT_TRUE(win->modeItem[MODE_HEX]->IsMarked());
		EXPECT_FALSE(win->modeItem[MODE_INTEGER]->IsMarked());
		// 12, 34 and 56 in two-digit hexadecimal: restoring the mode must also rewrite the fields
		// in its notation.
		const char* texts[3] = {"0C", "22", "38"};
		for (int32 i = 0; i < 3; i++) {
			EXPECT_STREQ(win->entry[i]->Text(), texts[i]);
			EXPECT_EQ(win->slider[i]->mask.alpha, 0) << "masks carry the restored alpha";
		}
		EXPECT_EQ(win->slider[0]->Value(), 12);
		EXPECT_EQ(win->slider[2]->Value(), 56);
		EXPECT_EQ(win->preview->ViewColor(), current);
	});
	// The constructor's own mode first, then the restored one.
	std::vector<BMessage> modes = win->Received(MSG_MODE);
	ASSERT_EQ(modes.size(), 2u);
	// One message for each of the three sliders, whose values all differ from the 0 they start
	// with.
	EXPECT_EQ(win->Received(MSG_COLOR).size(), 3u);
}

// Pins the layout of the saved message: names, order, types and sizes. A change here would affect
// files that already exist.
TEST_F(PickerSettings, SavedFileHoldsSixteenFieldsInOrder)
{
	Start();
	Sync();
	Stop();

	BMessage saved;
	std::string bytes = ReadSettings();
	ASSERT_EQ(saved.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	EXPECT_EQ(saved.what, 1u);
	std::vector<std::string> names;
	for (int32 i = 0; i < kWellCount; i++)
		names.push_back(std::to_string(i));
	// With the 13 wells named "0" to "12" in front, "color" is at index 13, "back" at 14 and
	// "mode" at 15, which is why only index 15 is expected to be an integer below.
	names.insert(names.end(), {"color", "back", "mode"});
	ASSERT_EQ(saved.CountNames(B_ANY_TYPE), 16);
	for (int32 i = 0; i < 16; i++) {
		const char* name = NULL;
		type_code type = 0;
		int32 count = 0;
		ASSERT_EQ(saved.GetInfo(B_ANY_TYPE, i, &name, &type, &count), B_OK);
		EXPECT_EQ(name, names[size_t(i)]);
		EXPECT_EQ(type, i == 15 ? type_code(B_INT32_TYPE) : type_code(B_RGB_COLOR_TYPE)) << name;
		EXPECT_EQ(count, 1) << name;
		const void* data = NULL;
		ssize_t size = 0;
		EXPECT_EQ(saved.FindData(name, type, &data, &size), B_OK);
		EXPECT_EQ(size, 4) << name;
	}
	int32 mode = -1;
	EXPECT_EQ(saved.FindInt32("mode", &mode), B_OK);
	EXPECT_EQ(mode, MODE_INTEGER);
}

// The bytes on disk, read by the test scripts' own reader of the format
// rather than by the kit that wrote them: header, checksum, field flags,
// types, order and values.
TEST_F(PickerSettings, AnotherReaderReadsTheSavedBytes)
{
	// Stored colors are compared as text. Only the wells, the mode and the current color are
	// changed, so the background has to appear with its default.
	Start();
	Sync();
	Locked([&] {
		for (int32 i = 0; i < kWellCount; i++)
			win->well[i]->SetColor(WellColor(i));
	});
	BMessage mode(MSG_MODE);
	mode.AddInt32("index", MODE_FLOAT);
	Post(mode);
	BMessage onPreview(B_PASTE);
	AddColor(&onPreview, "RGBColor", {0, 128, 255, 255});
	onPreview.AddPoint("_drop_point_", win->ConvertToScreen(BPoint(355, 45)));
	Post(onPreview);
	Stop();

	char expected[1024] = "";
	for (int32 i = 0; i < kWellCount; i++) {
		const rgb_color c = WellColor(i);
		// Each call appends at the current end of the text and is bounded by the space that
		// remains. Well 1, {20, 254, 7, 19}, becomes the line "1=14fe0713".
		snprintf(expected + strlen(expected), sizeof expected - strlen(expected),
				 "%d=%02x%02x%02x%02x\n", int(i), c.red, c.green, c.blue, c.alpha);
	}
	snprintf(expected + strlen(expected), sizeof expected - strlen(expected),
			 "color=0080ffff\nback=d8d8d8ff\nmode=int:%d\n", int(MODE_FLOAT));
	// The single quotes keep spaces in either path from splitting the shell's arguments; a path
	// holding a single quote itself would break the command.
	const std::string command = std::string("python3 '") + QUELVA_SOURCE_DIR +
								"/tests/x11/peers/settings_file.py' read '" +
								SettingsPath().string() + "'";
	FILE* reader = popen(command.c_str(), "r");
	ASSERT_NE(reader, nullptr);
	std::string read;
	char chunk[256];
	while (size_t got = fread(chunk, 1, sizeof chunk, reader))
		read.append(chunk, got);
	// pclose waits for the script and returns its status, so a reader that stops with an error
	// fails here even if its output looked right.
	EXPECT_EQ(pclose(reader), 0) << "the reader refused the file";
	EXPECT_EQ(read, expected);
}

// Each file holds a few fields; whatever is absent, refused or malformed keeps
// the constructor's value. Well 0 stays black in every case.
TEST_F(PickerSettings, RestoresOnlyWhatIsThereAndSound)
{
	// Its green of 128 is what the check of well 0 relies on: had any bad field reached the well,
	// green would no longer be 0.
	const rgb_color teal = {0, 128, 128, 9};
	struct Case
	{
		// The file to start with, followed by the state expected after the start.
		const char* name;
		BMessage file;
		rgb_color color;
		rgb_color back;
		int32 mode;
	};
	BMessage onlyBack(1);
	AddColor(&onlyBack, "back", teal);
	BMessage hexMode(1);
	hexMode.AddInt32("mode", MODE_HEX);
	// Each malformed field is paired with a sound "back", which shows that one bad field is
	// skipped without giving up the rest of the file.
	BMessage wrongType(1);
	AddColor(&wrongType, "0", teal, 4, 'RGBB');
	AddColor(&wrongType, "back", teal);
	BMessage shortColor(1);
	AddColor(&shortColor, "color", teal, 2);
	AddColor(&shortColor, "0", teal, 3);
	AddColor(&shortColor, "back", teal);
	// "13" is one past the last well. "00" has the numeric value of well 0 but is not its name, so
	// names have to match exactly.
	BMessage noWell13(1);
	AddColor(&noWell13, "00", teal);
	AddColor(&noWell13, "13", teal);
	std::vector<Case> cases = {
		{"only back", onlyBack, kBlack, teal, MODE_INTEGER},
		{"hex mode", hexMode, kBlack, kGray, MODE_HEX},
		{"a well of type RGBB", wrongType, kBlack, teal, MODE_INTEGER},
		{"colors shorter than 4 bytes", shortColor, kBlack, teal, MODE_INTEGER},
		{"names that are not wells", noWell13, kBlack, kGray, MODE_INTEGER},
	};
	// The modes are 0 to 2, so -1 and 3 are the nearest values outside. 65535 is what the window
	// holds before its first mode message, and a file must not be able to bring that back.
	for (int32 refused : {-1, 3, 65535}) {
		BMessage file(1);
		file.AddInt32("mode", refused);
		cases.push_back({"refused mode", file, kBlack, kGray, MODE_INTEGER});
	}
	for (const Case& c : cases) {
		WriteSettings(c.file);
		Start();
		Sync();
		Locked([&] {
			EXPECT_EQ(win->well[0]->GetColor().green, 0) << c.name;
			EXPECT_EQ(win->color, c.color) << c.name;
			EXPECT_EQ(win->background->ViewColor(), c.back) << c.name;
			EXPECT_EQ(win->mode, c.mode) << c.name;
			EXPECT_STREQ(win->entry[0]->Text(), FormatChannel(0, c.mode).String()) << c.name;
		});
		// The current color remains black in all these cases, so no slider has a change to report.
		EXPECT_TRUE(win->Received(MSG_COLOR).empty()) << c.name;
		Stop();
	}
}

// Starts from files that are cut short, foreign or empty. The message they are cut from has
// non-default values for color, background and mode, so even a partial restore would fail the
// checks.
TEST_F(PickerSettings, DamagedFileRestoresNothing)
{
	BMessage good(1);
	AddColor(&good, "back", rgb_color{1, 2, 3, 255});
	AddColor(&good, "color", rgb_color{4, 5, 6, 255});
	good.AddInt32("mode", MODE_FLOAT);
	std::string flat(size_t(good.FlattenedSize()), '\0');
	ASSERT_EQ(good.Flatten(flat.data(), ssize_t(flat.size())), B_OK);

	// Two cuts, one near the end and one after 10 bytes, then text that was never a message, then
	// a file of zero length.
	const std::string files[] = {
		flat.substr(0, flat.size() - 5),
		flat.substr(0, 10),
		std::string("garbage, not a message at all"),
		std::string(),
	};
	for (const std::string& bytes : files) {
		WriteSettings(bytes);
		Start();
		Sync();
		Locked([&] {
			EXPECT_EQ(win->color, kBlack) << bytes.size();
			EXPECT_EQ(win->background->ViewColor(), kGray) << bytes.size();
			EXPECT_EQ(win->mode, MODE_INTEGER) << bytes.size();
		});
		Stop();
	}
}

// A file that cannot be read gives the defaults and survives the first save
// as "Quelva.damaged" (over an older copy); a sound file is simply replaced.
TEST_F(PickerSettings, UnreadableFileIsKeptAsideBySaving)
{
	namespace fs = std::filesystem;
	const fs::path damaged = SettingsPath().parent_path() / "Quelva.damaged";
	BMessage huge(1);
	AddColor(&huge, "color", rgb_color{4, 5, 6, 255});
	// The padding alone is 1048576 bytes, exactly 1 MiB, so the color field and the message's own
	// overhead push the file over that size. The message is otherwise valid, and size is the only
	// reason to refuse it.
	const std::string pad(1 << 20, 'x');
	huge.AddData("pad", B_RAW_TYPE, pad.data(), ssize_t(pad.size()));
	std::string hugeBytes(size_t(huge.FlattenedSize()), '\0');
	ASSERT_EQ(huge.Flatten(hugeBytes.data(), ssize_t(hugeBytes.size())), B_OK);
	BMessage sound(1);
	AddColor(&sound, "color", rgb_color{4, 5, 6, 255});

	struct Case
	{
		// How to put the file in place, and whether its color should be restored. A case that is
		// not restored is also expected to be kept aside.
		const char* name;
		std::function<void()> make;
		bool restored;
	};
	const Case cases[] = {
		{"garbage", [&] { WriteSettings(std::string("garbage, not a message")); }, false},
		{"garbage over an older copy",
		 [&] {
			 WriteSettings(std::string("garbage, not a message"));
			 std::ofstream(damaged) << "an older copy";
		 },
		 false},
		{"a sound message above 1 MiB", [&] { WriteSettings(hugeBytes); }, false},
		{"a FIFO", [&] { ASSERT_EQ(mkfifo(SettingsPath().c_str(), 0600), 0); }, false},
		{"a sound file", [&] { WriteSettings(sound); }, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Both names are cleared before each case, otherwise a copy set aside by the previous one
		// could satisfy the checks of the next.
		fs::remove(SettingsPath());
		fs::remove(damaged);
		c.make();
		const bool fifo = fs::is_fifo(SettingsPath());
		// Opening a FIFO for reading blocks until a writer comes, so its contents are not read
		// here; its type is checked later instead.
		const std::string before = fifo ? std::string() : ReadSettings();
		Start();
		Sync();
		const rgb_color expected = c.restored ? rgb_color{4, 5, 6, 255} : kBlack;
		Locked([&] { EXPECT_EQ(win->color, expected); });
		Stop();

		BMessage saved;
		const std::string bytes = ReadSettings();
		// Whatever was there at the start, the quit must leave a valid message under the normal
		// name.
		EXPECT_EQ(saved.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK);
		if (c.restored) {
			EXPECT_FALSE(fs::exists(damaged));
		} else if (fifo) {
			// Still being a FIFO means the entry itself was renamed; copying its contents could
			// not produce this.
			EXPECT_TRUE(fs::is_fifo(damaged));
		} else {
			std::ifstream in(damaged, std::ios::binary);
			EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
		}
	}
}

// Makes the save fail midway and expects the directory to look as it did before.
TEST_F(PickerSettings, FailedSaveKeepsTheOldFile)
{
	// This text is not a valid message, so a save that went through would have moved it to
	// "Quelva.damaged". The checks below therefore also show that nothing is moved aside for a
	// save that fails.
	const std::string old = "the settings of an earlier run, kept as they are";
	WriteSettings(old);
	Start();
	Sync();

	// Writes beyond a few bytes fail from here on, as on a full disk.
	rlimit saved;
	getrlimit(RLIMIT_FSIZE, &saved);
	// By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
	// write return an error, which the save can then handle.
	auto previous = std::signal(SIGXFSZ, SIG_IGN);
	rlimit tiny = saved;
	// Only the soft limit is lowered. The hard one stays, because an unprivileged process could
	// not raise it again afterwards.
	tiny.rlim_cur = 8;
	setrlimit(RLIMIT_FSIZE, &tiny);
	Stop();
	// The limit holds for the whole process, so it is lifted as soon as the save is over, before
	// the test writes anything of its own.
	setrlimit(RLIMIT_FSIZE, &saved);
	std::signal(SIGXFSZ, previous);

	EXPECT_EQ(ReadSettings(), old);
	std::vector<std::string> left;
	for (const auto& entry : std::filesystem::directory_iterator(SettingsPath().parent_path()))
		left.push_back(entry.path().filename().string());
	EXPECT_EQ(left, std::vector<std::string>{"Quelva"}) << "no temporary file stays behind";
}

TEST_F(PickerSettings, QuitRequestToTheWindowSavesAndEndsTheProgram)
{
	Start();
	Sync();
	// The request goes straight to the window, and the program has to end by itself; WaitForExit
	// only waits for that.
	win->PostMessage(B_QUIT_REQUESTED);
	WaitForExit();
	EXPECT_FALSE(ReadSettings().empty());
}

// The application makes the settings directory, with its missing parents,
// private to the user; the window's save then finds it there.
TEST_F(PickerSettings, MissingSettingsDirectoryIsMadeAtStart)
{
	// Two levels are missing, "absent" and "config" below it, so creating just the last one would
	// not be enough.
	const std::filesystem::path absent = SettingsPath().parent_path() / "absent";
	setenv("XDG_CONFIG_HOME", (absent / "config").c_str(), 1);
	Start();
	Sync();
	for (const std::filesystem::path& made : {absent, absent / "config"}) {
		struct stat st;
		ASSERT_EQ(stat(made.c_str(), &st), 0) << made;
		EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
		// The mask drops the file type bits and leaves the permissions: full access for the owner,
		// none for group and others.
		EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
	}
	win->PostMessage(B_QUIT_REQUESTED);
	WaitForExit();
	EXPECT_TRUE(std::filesystem::is_regular_file(absent / "config" / "Quelva"));
}

// The signals that end a session quit as a quit request does, settings
// saved, and one after the quit ends nothing; one the process was started
// ignoring stays ignored.
TEST_F(PickerSettings, TerminationSignalsQuitAndSave)
{
	// In hexadecimal 12, 34 and ab, the three bytes looked for in the saved field below.
	const rgb_color current = {18, 52, 171, 255};
	for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
		SCOPED_TRACE(signal);
		// Removed in each round, so the file read after the signal can only come from the quit
		// that this signal caused.
		std::filesystem::remove(SettingsPath());
		Start();
		Sync();
		BMessage drop(B_PASTE);
		AddColor(&drop, "RGBColor", current);
		drop.AddPoint("_drop_point_", win->ConvertToScreen(BPoint(355, 45)));
		Post(drop);
		raise(signal);
		WaitForExit();
		BMessage saved;
		const std::string bytes = ReadSettings();
		ASSERT_EQ(saved.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK);
		const void* data = NULL;
		ssize_t size = 0;
		ASSERT_EQ(saved.FindData("color", B_RGB_COLOR_TYPE, &data, &size), B_OK);
		EXPECT_EQ(std::string(static_cast<const char*>(data), 3), "\x12\x34\xab");
		// Until exit a signal only asks again: with the application gone
		// nobody is asked, and the process goes on.
		raise(signal);
		struct sigaction after;
		sigaction(signal, NULL, &after);
		// With the default action restored, the second raise would already have ended the test
		// process.
		EXPECT_NE(after.sa_handler, SIG_DFL) << "the handler is kept until exit";
	}

	// Ignoring the signal before Start imitates a program launched under nohup. Start must notice
	// this and leave the signal alone.
	auto previous = std::signal(SIGHUP, SIG_IGN);
	Start();
	Sync();
	struct sigaction running;
	sigaction(SIGHUP, NULL, &running);
	EXPECT_EQ(running.sa_handler, SIG_IGN);
	Stop();
	std::signal(SIGHUP, previous);
}

// Saves the same color in each mode and expects the fields to show it in that notation after a
// restart.
TEST_F(PickerSettings, EachModeComesBackWithTheFieldsInIt)
{
	const rgb_color current = {18, 52, 171, 255};
	struct Case
	{
		int32 mode;
		const char* texts[3];
	};
	// Float fields show the channel divided by 255 with two decimals: 18 / 255 is 0.0706, shown as
	// "0.07", and 171 / 255 is 0.6706, shown as "0.67".
	const Case cases[] = {
		{MODE_FLOAT, {"0.07", "0.20", "0.67"}},
		{MODE_HEX, {"12", "34", "AB"}},
		{MODE_INTEGER, {"18", "52", "171"}},
	};
	for (const Case& c : cases) {
		Start();
		Sync();
		BMessage mode(MSG_MODE);
		mode.AddInt32("index", c.mode);
		Post(mode);
		BMessage drop(B_PASTE);
		AddColor(&drop, "RGBColor", current);
		drop.AddPoint("_drop_point_", win->ConvertToScreen(BPoint(355, 45)));
		Post(drop);
		Stop();

		Start();
		Sync();
		Locked([&] {
			EXPECT_EQ(win->mode, c.mode);
			for (int32 i = 0; i < 3; i++) {
				EXPECT_EQ(win->modeItem[i]->IsMarked(), i == c.mode) << c.mode;
				EXPECT_STREQ(win->entry[i]->Text(), c.texts[i]) << c.mode;
			}
		});
		Stop();
		// The second Stop has saved the mode once more; without the file the next case begins from
		// the defaults.
		std::filesystem::remove(SettingsPath());
	}
}

// The new file takes the old one's name in one step: a second name for the
// old file still shows the old bytes, and no temporary file is left over.
TEST_F(PickerSettings, SaveReplacesTheFileRatherThanRewritingIt)
{
	BMessage earlier(1);
	AddColor(&earlier, "color", rgb_color{1, 2, 3, 255});
	WriteSettings(earlier);
	const std::string old = ReadSettings();
	const std::filesystem::path other = SettingsPath().parent_path() / "second name";
	// Both names now refer to the same file on disk. Writing into it in place would change what
	// either name shows, whereas a rename only redirects "Quelva".
	std::filesystem::create_hard_link(SettingsPath(), other);
	Start();
	Sync();
	Stop();

	std::ifstream in(other, std::ios::binary);
	EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
	BMessage saved;
	const std::string bytes = ReadSettings();
	EXPECT_EQ(saved.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	std::vector<std::string> left;
	for (const auto& entry : std::filesystem::directory_iterator(SettingsPath().parent_path()))
		left.push_back(entry.path().filename().string());
	// Directory iteration has no defined order, so the names are sorted before they are compared.
	std::sort(left.begin(), left.end());
	EXPECT_EQ(left, (std::vector<std::string>{"Quelva", "second name"}));
}

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config; the file is
// "Quelva" there.
TEST_F(PickerSettings, FileLivesInTheUserSettingsDirectory)
{
	const std::filesystem::path root = SettingsPath().parent_path();
	const char* home = getenv("HOME");
	const std::string savedHome = home != NULL ? home : "";
	std::filesystem::create_directories(root / "home" / ".config");
	setenv("HOME", (root / "home").c_str(), 1);

	struct Case
	{
		const char* name;
		// No value means that the variable is unset, which is different from set but empty.
		std::optional<std::string> config;
		std::filesystem::path expected;
	};
	const Case cases[] = {
		{"absolute XDG_CONFIG_HOME", (root / "xdg").string(), root / "xdg" / "Quelva"},
		{"no XDG_CONFIG_HOME", std::nullopt, root / "home" / ".config" / "Quelva"},
		{"relative XDG_CONFIG_HOME", std::string("xdg"), root / "home" / ".config" / "Quelva"},
	};
	std::filesystem::create_directories(root / "xdg");
	for (const Case& c : cases) {
		if (c.config)
			setenv("XDG_CONFIG_HOME", c.config->c_str(), 1);
		else
			unsetenv("XDG_CONFIG_HOME");
		Start();
		Sync();
		Stop();
		EXPECT_TRUE(std::filesystem::is_regular_file(c.expected)) << c.name;
		// The last two cases expect the same path, so a file left by one would let the other pass
		// without having saved anything.
		std::filesystem::remove(c.expected);
	}
	setenv("HOME", savedHome.c_str(), 1);
	// The directory the fixture had chosen must stay unused, since each case pointed the program
	// elsewhere.
	EXPECT_FALSE(std::filesystem::exists(root / "Quelva"));
}

} // namespace
