// BFile's open modes and I/O, BSafeFile's all-or-nothing replacement, and
// messages flattened into and read back from files.

#include <File.h>
#include <GraphicsDefs.h>
#include <Message.h>
#include <SafeFile.h>

#include "BoundedWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test works in a temporary directory of its own, where files are set up and read back with
// plain streams, so that BFile and BSafeFile are not checked by themselves. The safe-file tests
// follow the order open, Write, Commit, and then compare the whole directory listing, which would
// show a temporary left behind. Inner scopes make the destructor run before that look. Failures
// are real ones: a size limit on the process, a directory that takes the target's name, or file
// permissions met by a child process without root's rights.
static_assert((B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE) == 0x601);

// Serves as both user and group id when a test started as root has to act without root's rights.
constexpr uid_t kNobody = 65534;

class StorageFile : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
		char pattern[] = "/tmp/quelva-file-XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		fDir = pattern;
	}

	void TearDown() override
	{
		// One test takes away write permission on the directory, and without it an ordinary user
		// could not remove the entries inside.
		fs::permissions(fDir, fs::perms::owner_all, fs::perm_options::add);
		fs::remove_all(fDir);
	}

	std::string PathOf(const char* leaf) const { return (fDir / leaf).string(); }

	// Replaces any earlier content. The stream is a temporary, so the file is closed by the time
	// this returns.
	void Put(const char* leaf, const std::string& content) const
	{
		std::ofstream(fDir / leaf, std::ios::binary) << content;
	}

	// A missing file reads as an empty string, so absence has to be checked separately.
	std::string Get(const char* leaf) const
	{
		std::ifstream in(fDir / leaf, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), {});
	}

	// Lists the top level only, sorted because the directory iterator promises no order.
	std::vector<std::string> Entries() const
	{
		std::vector<std::string> names;
		for (const auto& entry : fs::directory_iterator(fDir))
			names.push_back(entry.path().filename().string());
		std::sort(names.begin(), names.end());
		return names;
	}

	fs::path fDir;
};

struct OpenCase
{
	const char* description;
	bool exists;
	uint32 mode;
	status_t status;
	const char* write;	 // written after opening, when the open succeeds
	const char* content; // the file afterwards; NULL when it must not exist
};

TEST_F(StorageFile, OpenModesMapOntoTheFileSystem)
{
	// Without erase the old bytes past the write remain: "NE" over "old" leaves "NEd". At the end,
	// "er" makes "older". The access modes are 0, 1 and 2, so 3 names none.
	const OpenCase cases[] = {
		{"read-only, missing", false, B_READ_ONLY, B_ENTRY_NOT_FOUND, "", NULL},
		{"write-only without create, missing", false, B_WRITE_ONLY, B_ENTRY_NOT_FOUND, "", NULL},
		{"create", false, B_WRITE_ONLY | B_CREATE_FILE, B_OK, "new", "new"},
		{"write over the start", true, B_WRITE_ONLY, B_OK, "NE", "NEd"},
		{"erase", true, B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE, B_OK, "x", "x"},
		{"fail if exists", true, B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_FILE_EXISTS, "",
		 "old"},
		{"fail if exists, missing", false, B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_OK,
		 "y", "y"},
		{"append", true, B_WRITE_ONLY | B_OPEN_AT_END, B_OK, "er", "older"},
		{"read-write", true, B_READ_WRITE, B_OK, "m", "mld"},
		{"no such access mode", true, 3, B_BAD_VALUE, "", "old"},
	};
	for (const OpenCase& c : cases) {
		SCOPED_TRACE(c.description);
		// Clears what the case before left, so that the exists flag alone decides the starting
		// state.
		fs::remove(fDir / "f");
		if (c.exists)
			Put("f", "old");
		BFile file;
		EXPECT_EQ(file.SetTo(PathOf("f").c_str(), c.mode), c.status);
		// The status of SetTo is kept and can be asked for again.
		EXPECT_EQ(file.InitCheck(), c.status);
		if (c.status == B_OK) {
			EXPECT_EQ(file.Write(c.write, std::strlen(c.write)), ssize_t(std::strlen(c.write)));
		}
		// Closes the file before its content is read by other means.
		file.Unset();
		if (c.content) {
			EXPECT_EQ(Get("f"), c.content);
		} else {
			EXPECT_FALSE(fs::exists(fDir / "f"));
		}
	}
}

TEST_F(StorageFile, RefusesDirectoriesAndUnopenedUse)
{
	BFile file(fDir.c_str(), B_READ_ONLY);
	EXPECT_EQ(file.InitCheck(), B_IS_A_DIRECTORY);
	char byte;
	off_t size;
	// After the failed open the object holds no file, so calls report B_NO_INIT rather than the
	// reason the open failed.
	EXPECT_EQ(file.Read(&byte, 1), B_NO_INIT);
	EXPECT_EQ(file.Write(&byte, 1), B_NO_INIT);
	EXPECT_EQ(file.GetSize(&size), B_NO_INIT);
	EXPECT_EQ(file.SetTo(NULL, B_READ_ONLY), B_BAD_VALUE);

	Put("f", "old");
	BFile readOnly(PathOf("f").c_str(), B_READ_ONLY);
	EXPECT_LT(readOnly.Write("x", 1), 0);
}

// A FIFO, a device or a socket where a file should be is refused at once,
// whatever the mode, and is left as it was.
TEST_F(StorageFile, OpensOnlyRegularFiles)
{
	ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
	const uint32 modes[] = {B_READ_ONLY, B_WRITE_ONLY, B_READ_WRITE,
							B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE};
	for (const std::string& path : {PathOf("fifo"), std::string("/dev/null")}) {
		for (uint32 mode : modes) {
			SCOPED_TRACE(path + " mode " + std::to_string(mode));
			// Opening a FIFO can block until someone opens the other end, so it is done in a
			// thread whose result is waited for with a bound.
			std::future<status_t> opened = std::async(std::launch::async, [&path, mode] {
				BFile file;
				return file.SetTo(path.c_str(), mode);
			});
			EXPECT_EQ(WaitBounded(opened, "opening a FIFO or device"), B_NOT_ALLOWED);
		}
	}
	EXPECT_TRUE(fs::is_fifo(fDir / "fifo"));
}

TEST_F(StorageFile, ReadSeekAndSizeAgree)
{
	Put("f", "0123456789");
	BFile file(PathOf("f").c_str(), B_READ_WRITE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	off_t size = 0;
	EXPECT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 10);

	char buffer[8] = {};
	EXPECT_EQ(file.Seek(7, SEEK_SET), 7);
	// From position 7 of 10 only three bytes are left, though eight are asked for. The buffer was
	// zeroed, so "789" is terminated.
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 3);
	EXPECT_STREQ(buffer, "789");
	// At the end of the file a read gives 0, not an error.
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0);
	EXPECT_EQ(file.Position(), 10);
	EXPECT_EQ(file.Seek(-4, SEEK_END), 6);
	EXPECT_EQ(file.ReadAt(2, buffer, 2), 2);
	EXPECT_EQ(std::string(buffer, 2), "23");
	EXPECT_EQ(file.Position(), 6) << "ReadAt leaves the position alone";
	// Writing at 12 in a file of 10 bytes leaves a gap of two, and the size becomes 12 + 2 = 14.
	EXPECT_EQ(file.WriteAt(12, "ab", 2), 2);
	EXPECT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 14);
	EXPECT_EQ(file.SetSize(3), B_OK);
	EXPECT_EQ(file.Sync(), B_OK);
	file.Unset();
	EXPECT_EQ(Get("f"), "012");
}

// A small fixed message with a four-byte colour and a number, shared by the round trip and the
// failed save.
BMessage Settings()
{
	BMessage message(1);
	rgb_color color = {51, 203, 102, 255};
	message.AddData("color", B_RGB_COLOR_TYPE, &color, 4, true, 1);
	message.AddInt32("mode", 1);
	return message;
}

TEST_F(StorageFile, MessageGoesIntoAFileAndComesBack)
{
	{
		BFile out(PathOf("m").c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(Settings().Flatten(&out), B_OK);
	}
	// Pins the length of the flattened form, so a change to the format shows up here.
	EXPECT_EQ(fs::file_size(fDir / "m"), 49u);

	BFile in(PathOf("m").c_str(), B_READ_ONLY);
	BMessage read;
	ASSERT_EQ(read.Unflatten(&in), B_OK);
	EXPECT_EQ(read.what, 1u);
	int32 mode = 0;
	EXPECT_EQ(read.FindInt32("mode", &mode), B_OK);
	EXPECT_EQ(mode, 1);

	Put("empty", "");
	BFile empty(PathOf("empty").c_str(), B_READ_ONLY);
	EXPECT_NE(read.Unflatten(&empty), B_OK);
	// Cuts the 49 bytes to 30, so the message breaks off partway.
	Put("short", Get("m").substr(0, 30));
	BFile truncated(PathOf("short").c_str(), B_READ_ONLY);
	EXPECT_NE(read.Unflatten(&truncated), B_OK);
	// The message still held the fields of the good read before these two; a failed Unflatten must
	// not leave them in place.
	EXPECT_TRUE(read.IsEmpty());
}

TEST_F(StorageFile, SafeFileReplacesOnlyOnCommit)
{
	Put("s", "old");
	// Narrower than the permissions a new file usually gets, so the check after Commit can tell
	// whether they were carried over.
	chmod(PathOf("s").c_str(), 0600);
	{
		BSafeFile file(PathOf("s").c_str());
		ASSERT_EQ(file.InitCheck(), B_OK);
		EXPECT_EQ(file.Write("new content", 11), 11);
		EXPECT_EQ(Get("s"), "old") << "nothing shows before Commit";
		// The two entries are "s" itself and the temporary that takes the writes.
		EXPECT_EQ(Entries().size(), 2u) << "the temporary sits beside the target";
		EXPECT_EQ(file.Commit(), B_OK);
		EXPECT_NE(file.Commit(), B_OK) << "a second Commit has nothing to commit";
		EXPECT_LT(file.Write("more", 4), 0);
	}
	EXPECT_EQ(Get("s"), "new content");
	EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
	struct stat st;
	ASSERT_EQ(stat(PathOf("s").c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0600u) << "the old file's permissions carry over";

	{
		BSafeFile fresh(PathOf("fresh").c_str());
		fresh.Write("x", 1);
		// A target that did not exist must not appear early either, not even as an empty file.
		EXPECT_FALSE(fs::exists(fDir / "fresh"));
		EXPECT_EQ(fresh.Commit(), B_OK);
	}
	EXPECT_EQ(Get("fresh"), "x");
}

TEST_F(StorageFile, SafeFileReplacesWhatALinkPointsTo)
{
	fs::create_directory(fDir / "elsewhere");
	Put("elsewhere/s", "old");
	fs::create_symlink(fDir / "elsewhere" / "s", fDir / "link");
	{
		BSafeFile file(PathOf("link").c_str());
		file.Write("new", 3);
		ASSERT_EQ(file.Commit(), B_OK);
	}
	// Renaming over the link itself would have turned it into a plain file and left the old
	// content in "elsewhere/s".
	EXPECT_TRUE(fs::is_symlink(fDir / "link"));
	EXPECT_EQ(Get("elsewhere/s"), "new");
	EXPECT_EQ(Entries(), (std::vector<std::string>{"elsewhere", "link"}));

	// A dangling link is replaced by the file itself.
	fs::create_symlink(fDir / "nowhere", fDir / "dangling");
	BSafeFile dangling(PathOf("dangling").c_str());
	dangling.Write("x", 1);
	EXPECT_EQ(dangling.Commit(), B_OK);
	EXPECT_EQ(Get("dangling"), "x");
}

TEST_F(StorageFile, SafeFileWithoutCommitLeavesNoTrace)
{
	Put("s", "old");
	{
		BSafeFile file(PathOf("s").c_str());
		// The scope ends without a Commit, so the destructor has to drop the temporary.
		file.Write("half", 4);
	}
	{
		BSafeFile reused(PathOf("s").c_str());
		reused.Write("lost", 4);
		// Moving on to another path gives up the uncommitted write to "s". Nothing is committed to
		// "other", so that name never appears.
		EXPECT_EQ(reused.SetTo(PathOf("other").c_str()), B_OK);
	}
	EXPECT_EQ(Get("s"), "old");
	EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
}

// Writes past a few bytes fail from here on, as on a full disk.
class FileSizeLimit
{
public:
	// Acts on the whole process, so an object of this class should live only around the writes
	// meant to fail.
	explicit FileSizeLimit(rlim_t bytes)
	{
		getrlimit(RLIMIT_FSIZE, &fSaved);
		// The default action of SIGXFSZ ends the process; when it is ignored, the write fails with
		// an error instead.
		fPrevious = std::signal(SIGXFSZ, SIG_IGN);
		rlimit tiny = fSaved;
		// Only the soft limit is lowered, as an ordinary process could not raise the hard one
		// again.
		tiny.rlim_cur = bytes;
		setrlimit(RLIMIT_FSIZE, &tiny);
	}
	~FileSizeLimit()
	{
		setrlimit(RLIMIT_FSIZE, &fSaved);
		std::signal(SIGXFSZ, fPrevious);
	}

private:
	rlimit fSaved;
	void (*fPrevious)(int);
};

TEST_F(StorageFile, FailedWriteKeepsTheOldFile)
{
	Put("s", "old");
	{
		BSafeFile file(PathOf("s").c_str());
		ASSERT_EQ(file.InitCheck(), B_OK);
		// Declared after the file and so destroyed first: the limit is lifted before the safe file
		// cleans up.
		FileSizeLimit limit(8);
		EXPECT_EQ(file.Write("1234", 4), 4);
		// Four bytes are in already, and 4 + 14 = 18 is over the limit of 8.
		EXPECT_EQ(file.Write("a longer piece", 14), B_DEVICE_FULL);
		// One byte would fit, but the first error is remembered, and Commit reports it as well.
		// Otherwise a file with a piece missing could replace the old one.
		EXPECT_LT(file.Write("1", 1), 0) << "a spoiled file takes no more";
		EXPECT_EQ(file.Commit(), B_DEVICE_FULL);
	}
	EXPECT_EQ(Get("s"), "old");
	EXPECT_EQ(Entries(), std::vector<std::string>{"s"});

	// The same through a message, as the settings are saved.
	{
		BSafeFile file(PathOf("s").c_str());
		FileSizeLimit limit(8);
		// The flattened settings take 49 bytes, well past the limit of 8.
		EXPECT_NE(Settings().Flatten(&file), B_OK);
		EXPECT_NE(file.Commit(), B_OK);
	}
	EXPECT_EQ(Get("s"), "old");
	EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
}

TEST_F(StorageFile, FailedRenameKeepsWhatWasThere)
{
	BSafeFile file(PathOf("target").c_str());
	ASSERT_EQ(file.InitCheck(), B_OK);
	file.Write("x", 1);
	// Something else took the name meanwhile: a directory, not empty.
	fs::create_directories(fDir / "target" / "inside");
	// A plain file cannot be renamed over a directory, so the failure comes at the very last step.
	EXPECT_NE(file.Commit(), B_OK);
	EXPECT_TRUE(fs::is_directory(fDir / "target" / "inside"));
	// The safe file is still alive here, so it is Commit, not the destructor, that has removed the
	// temporary.
	EXPECT_EQ(Entries(), std::vector<std::string>{"target"});
}

TEST_F(StorageFile, SafeFileRefusesTargetsItCannotReplace)
{
	fs::create_directory(fDir / "dir");
	BSafeFile onDirectory(PathOf("dir").c_str());
	EXPECT_EQ(onDirectory.InitCheck(), B_IS_A_DIRECTORY);
	// Commit gives the same error as InitCheck, so a caller that checks only the end still learns
	// the reason.
	EXPECT_EQ(onDirectory.Commit(), B_IS_A_DIRECTORY);

	BSafeFile missingDirectory(PathOf("absent/s").c_str());
	EXPECT_EQ(missingDirectory.InitCheck(), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(missingDirectory.Write("x", 1), B_ENTRY_NOT_FOUND);
	// Missing parent directories are reported, not created.
	EXPECT_FALSE(fs::exists(fDir / "absent"));

	BSafeFile none(NULL);
	EXPECT_EQ(none.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(Entries(), std::vector<std::string>{"dir"});
}

// Runs the safe-file steps on path as an ordinary user: as root, in a child
// that gives up root first, since permissions do not bind root.
std::pair<status_t, status_t> SetToAndCommitUnprivileged(const std::string& path)
{
	// Goes on to Write and Commit even when opening failed, so that both statuses are returned.
	auto run = [&path] {
		BSafeFile file(path.c_str());
		status_t setTo = file.InitCheck();
		file.Write("new", 3);
		return std::pair<status_t, status_t>(setTo, file.Commit());
	};
	if (geteuid() != 0)
		return run();

	int channel[2];
	if (pipe(channel) != 0)
		return {B_ERROR, B_ERROR};
	// The child does the work because giving up root cannot be undone, and the later tests and
	// TearDown still run in the parent.
	pid_t child = fork();
	if (child == 0) {
		close(channel[0]);
		// Stays an error if root cannot be given up, so the steps never run with root's rights by
		// accident.
		std::pair<status_t, status_t> result(B_ERROR, B_ERROR);
		// The group goes first: once the user id has changed, the process may no longer change its
		// group.
		if (setgid(kNobody) == 0 && setuid(kNobody) == 0)
			result = run();
		// Two statuses do not fit into an exit code, so they go back through the pipe.
		status_t out[2] = {result.first, result.second};
		// Uses _exit so that the child does not run the exit handlers or flush the buffers it
		// inherited from the test program.
		_exit(write(channel[1], out, sizeof(out)) == ssize_t(sizeof(out)) ? 0 : 1);
	}
	// With the parent's write end closed, the read below ends even if the child dies without
	// writing.
	close(channel[1]);
	status_t in[2] = {B_ERROR, B_ERROR};
	if (read(channel[0], in, sizeof(in)) != ssize_t(sizeof(in)))
		in[0] = in[1] = B_ERROR;
	close(channel[0]);
	// Collects the child so that it does not stay behind as a zombie.
	waitpid(child, NULL, 0);
	return {in[0], in[1]};
}

// The directory is writable, the file is not: renaming over it would
// replace what the user may not change.
TEST_F(StorageFile, FileTheUserMayNotWriteStays)
{
	Put("s", "old");
	chmod(PathOf("s").c_str(), 0444);
	// As root, both are handed to the user the child becomes. The directory then lets it create
	// and rename, and only the file's mode 0444 stands in the way.
	if (geteuid() == 0) {
		ASSERT_EQ(chown(fDir.c_str(), kNobody, kNobody), 0);
		ASSERT_EQ(chown(PathOf("s").c_str(), kNobody, kNobody), 0);
	}
	auto [setTo, commit] = SetToAndCommitUnprivileged(PathOf("s"));
	EXPECT_EQ(setTo, B_PERMISSION_DENIED);
	EXPECT_EQ(commit, B_PERMISSION_DENIED);
	EXPECT_EQ(Get("s"), "old");
	EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
}

// With a suffix the old file goes aside under its name plus the suffix,
// over an older one; a FIFO may go aside too, a directory or device never.
TEST_F(StorageFile, SafeFileCanKeepTheOldFileAside)
{
	struct Case
	{
		const char* name;
		std::function<void()> make; // puts the old "s" in place
		// Expected from both InitCheck and Commit.
		status_t status;
		std::vector<std::string> entries;
	};
	const auto file = [this] { Put("s", "old"); };
	const Case cases[] = {
		{"a file", file, B_OK, {"s", "s.old"}},
		{"a file, over an older copy",
		 [&] {
			 file();
			 Put("s.old", "older");
		 },
		 B_OK,
		 {"s", "s.old"}},
		{"no file", [] {}, B_OK, {"s"}},
		{"a FIFO", [this] { mkfifo(PathOf("s").c_str(), 0600); }, B_OK, {"s", "s.old"}},
		{"a directory", [this] { fs::create_directory(fDir / "s"); }, B_IS_A_DIRECTORY, {"s"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Empties the directory, since "s.old" from one case would spoil the listing of the next.
		for (const std::string& name : Entries())
			fs::remove_all(fDir / name);
		c.make();
		// Asked before Commit, because afterwards "s" is the new regular file and the FIFO has its
		// other name.
		const bool fifo = fs::is_fifo(fDir / "s");
		BSafeFile safe(PathOf("s").c_str(), ".old");
		EXPECT_EQ(safe.InitCheck(), c.status);
		safe.Write("new", 3);
		EXPECT_EQ(safe.Commit(), c.status);
		EXPECT_EQ(Entries(), c.entries);
		if (c.status != B_OK)
			continue;
		EXPECT_EQ(Get("s"), "new");
		if (fifo) {
			EXPECT_TRUE(fs::is_fifo(fDir / "s.old"));
		} else if (c.entries.size() == 2) {
			// In the case with an older copy this shows that "old" took the place of "older".
			EXPECT_EQ(Get("s.old"), "old");
		}
	}

	// A device node stays where it is; only root can make one to try.
	for (const std::string& name : Entries())
		fs::remove_all(fDir / name);
	// Without the right to make device nodes the rest is left out, and the test ends with what it
	// has checked so far.
	if (mknod(PathOf("s").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
		return;
	BSafeFile device(PathOf("s").c_str(), ".old");
	EXPECT_EQ(device.InitCheck(), B_NOT_ALLOWED);
	EXPECT_EQ(device.Commit(), B_NOT_ALLOWED);
	EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
	EXPECT_TRUE(fs::is_character_file(fDir / "s"));
}

TEST_F(StorageFile, ReadOnlyDirectoryKeepsTheOldFile)
{
	Put("s", "old");
	// Ownership is changed while running as root, so that the owner's permission bits set next
	// apply to the child.
	if (geteuid() == 0) {
		ASSERT_EQ(chown(fDir.c_str(), kNobody, kNobody), 0);
		ASSERT_EQ(chown(PathOf("s").c_str(), kNobody, kNobody), 0);
	}
	// Reading and searching stay allowed, so the file can be found, but no temporary can be
	// created beside it. TearDown gives the owner's rights back.
	fs::permissions(fDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
							  fs::perms::others_exec);
	auto [setTo, commit] = SetToAndCommitUnprivileged(PathOf("s"));
	EXPECT_EQ(setTo, B_PERMISSION_DENIED);
	EXPECT_EQ(commit, B_PERMISSION_DENIED);
	EXPECT_EQ(Get("s"), "old");
	EXPECT_EQ(Entries(), std::vector<std::string>{"s"});
}

} // namespace
