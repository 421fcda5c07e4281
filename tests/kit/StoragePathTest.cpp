// BPath and find_directory: the strings they give and what they create.

#include <FindDirectory.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One row of the table below: dir and leaf are the constructor's arguments, path and leafName what
// Path() and Leaf() must then give. A NULL leaf means dir stands alone.
struct PathCase
{
	const char* dir;
	const char* leaf;
	const char* path;
	const char* leafName;
};

TEST(StoragePath, SetToJoinsAndFoldsThePath)
{
	// The folding is done on the joined string, not on dir alone: "/a" with "b/../c/." becomes
	// "/a/b/../c/.", where ".." takes back "b" and "." vanishes, leaving "/a/c". A ".." at the
	// root stays there, so "/.." with "x" gives "/x".
	const PathCase cases[] = {
		{"/a/b", "c", "/a/b/c", "c"},
		{"/a//b/", NULL, "/a/b", "b"},
		{"/a/./b/../c", NULL, "/a/c", "c"},
		{"/a", "b/../c/.", "/a/c", "c"},
		{"/", NULL, "/", ""},
		{"/..", "x", "/x", "x"},
		{"/a/b", "../..", "/", ""},
	};
	for (const PathCase& c : cases) {
		// Adding a NULL char pointer to a std::string is undefined, so a row without a leaf needs
		// its own label.
		SCOPED_TRACE(std::string(c.dir) + " + " + (c.leaf ? c.leaf : "(none)"));
		BPath path(c.dir, c.leaf, true);
		ASSERT_EQ(path.InitCheck(), B_OK);
		EXPECT_STREQ(path.Path(), c.path);
		// The root has an empty leaf, not a NULL one; NULL is what an unset path gives.
		EXPECT_STREQ(path.Leaf(), c.leafName);
	}
}

TEST(StoragePath, RelativePathsStartAtTheWorkingDirectory)
{
	BPath path("some/where", NULL);
	ASSERT_EQ(path.InitCheck(), B_OK);
	EXPECT_EQ(fs::path(path.Path()), fs::current_path() / "some/where");
}

TEST(StoragePath, AppendAddsALeafAndRefusesAbsoluteOnes)
{
	BPath path("/home/u/.config");
	EXPECT_EQ(path.Append("Quelva", true), B_OK);
	EXPECT_STREQ(path.Path(), "/home/u/.config/Quelva");

	// A refused Append keeps the old path, unlike a refused SetTo, which clears it.
	EXPECT_EQ(path.Append("/etc/passwd"), B_BAD_VALUE);
	EXPECT_EQ(path.Append(NULL), B_BAD_VALUE);
	EXPECT_STREQ(path.Path(), "/home/u/.config/Quelva") << "a refused leaf changes nothing";

	BPath unset;
	EXPECT_EQ(unset.Append("Quelva"), B_BAD_VALUE);
	EXPECT_EQ(unset.Path(), nullptr);
}

TEST(StoragePath, InvalidInputLeavesThePathUnset)
{
	BPath path("/somewhere");
	// The path held "/somewhere" until here, so the NULL results below show that a failed SetTo
	// drops the earlier value.
	EXPECT_EQ(path.SetTo(NULL), B_BAD_VALUE);
	EXPECT_EQ(path.Path(), nullptr);
	EXPECT_EQ(path.Leaf(), nullptr);
	EXPECT_EQ(path.SetTo("/a", "/b"), B_BAD_VALUE);
	EXPECT_EQ(path.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(path.SetTo(""), B_BAD_VALUE);
}

TEST(StoragePath, GetParentWalksUpToTheRoot)
{
	BPath path("/a/b");
	BPath parent;
	ASSERT_EQ(path.GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/a");
	// Source and target are the same object, so GetParent must have worked out the parent before
	// it overwrites its argument.
	ASSERT_EQ(parent.GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/");
	// The argument is valid here, so the error can only mean that "/" has no parent.
	EXPECT_EQ(parent.GetParent(&path), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(parent.GetParent(NULL), B_BAD_VALUE);
	EXPECT_EQ(BPath().GetParent(&parent), B_NO_INIT);
}

TEST(StoragePath, CopiesAreIndependent)
{
	BPath original("/a");
	BPath copy(original);
	// Changing the copy and unsetting the original in turn would show up in the other objects if
	// they shared one buffer.
	copy.Append("b");
	BPath assigned;
	assigned = original;
	original.Unset();
	EXPECT_STREQ(copy.Path(), "/a/b");
	EXPECT_STREQ(assigned.Path(), "/a");
	EXPECT_EQ(original.Path(), nullptr);
}

// Sets (or clears, with nullopt) environment variables for one test and puts
// them back afterwards.
class Environment
{
public:
	void Set(const char* name, std::optional<std::string> value)
	{
		const char* old = std::getenv(name);
		// The old value is copied because setenv and unsetenv may invalidate the pointer from
		// getenv. nullopt records a variable that was unset, which is not the same as an empty
		// one.
		fSaved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
		if (value)
			setenv(name, value->c_str(), 1);
		else
			unsetenv(name);
	}

	~Environment()
	{
		// Newest first, so that a name set twice ends with its original value. After Set to "a"
		// and then "b", the saved list is {original, "a"}: going backwards puts back "a", then the
		// original.
		for (auto it = fSaved.rbegin(); it != fSaved.rend(); ++it) {
			if (it->second)
				setenv(it->first.c_str(), it->second->c_str(), 1);
			else
				unsetenv(it->first.c_str());
		}
	}

private:
	std::vector<std::pair<std::string, std::optional<std::string>>> fSaved;
};

// Home directory of the real user from the password database, or an empty string if there is no
// entry. It doesn't look at HOME.
std::string PasswordHome()
{
	const passwd* entry = getpwuid(getuid());
	return entry ? entry->pw_dir : "";
}

struct SettingsCase
{
	const char* description;
	std::optional<std::string> configHome;
	std::optional<std::string> home;
	std::string expected;
};

TEST(StorageFindDirectory, SettingsFollowTheBaseDirectoryRules)
{
	const SettingsCase cases[] = {
		{"absolute XDG_CONFIG_HOME wins", "/x/conf", "/h", "/x/conf"},
		{"relative XDG_CONFIG_HOME is ignored", "rel/conf", "/h", "/h/.config"},
		{"empty XDG_CONFIG_HOME is ignored", "", "/h", "/h/.config"},
		{"unset XDG_CONFIG_HOME", std::nullopt, "/h/", "/h/.config"},
		{"no HOME: the password database", std::nullopt, std::nullopt, PasswordHome() + "/.config"},
		{"empty HOME counts as unset", std::nullopt, "", PasswordHome() + "/.config"},
	};
	for (const SettingsCase& c : cases) {
		SCOPED_TRACE(c.description);
		// A new one for each row: its destructor restores both variables at the end of the
		// iteration, also when an ASSERT leaves the test early.
		Environment environment;
		environment.Set("XDG_CONFIG_HOME", c.configHome);
		environment.Set("HOME", c.home);
		BPath path;
		ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, false, NULL), B_OK);
		// The expected string is normalized as well, because a home of "/" would make it
		// "//.config".
		EXPECT_EQ(fs::path(path.Path()), fs::path(c.expected).lexically_normal());
	}
}

TEST(StorageFindDirectory, RefusesWhatItCannotAnswer)
{
	BPath path;
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, NULL), B_BAD_VALUE);
	EXPECT_EQ(find_directory(directory_which(1), &path), B_BAD_VALUE);
}

// Gives each test an empty directory of its own. TearDown removes it first; the variables come
// back later, when fEnvironment is destroyed with the fixture.
class StorageCreateDirectory : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// mkdtemp writes the final name into its argument, so this must be a writable array and
		// not a pointer to a literal.
		char pattern[] = "/tmp/quelva-find-XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		fRoot = pattern;
	}
	void TearDown() override { fs::remove_all(fRoot); }

	fs::path fRoot;
	Environment fEnvironment;
};

TEST_F(StorageCreateDirectory, CreatesOnlyWhenAsked)
{
	fs::path config = fRoot / "deep" / "config";
	fEnvironment.Set("XDG_CONFIG_HOME", config.string());

	BPath path;
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, false), B_OK);
	EXPECT_STREQ(path.Path(), config.c_str());
	// Looks at the upper of the two missing levels, so a parent created by mistake is noticed too.
	EXPECT_FALSE(fs::exists(fRoot / "deep"));

	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
	EXPECT_TRUE(fs::is_directory(config));
	struct stat st;
	ASSERT_EQ(stat(config.c_str(), &st), 0);
	// The mask drops the file type bits of st_mode and leaves the permissions: the owner alone has
	// access.
	EXPECT_EQ(st.st_mode & 0777, 0700u);

	// Asking again for one that exists is fine.
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
}

TEST_F(StorageCreateDirectory, ReportsAFileInTheWay)
{
	fs::path config = fRoot / "config";
	std::FILE* file = std::fopen(config.c_str(), "w");
	ASSERT_NE(file, nullptr);
	std::fclose(file);
	fEnvironment.Set("XDG_CONFIG_HOME", config.string());
	BPath path;
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_NOT_A_DIRECTORY);

	// Now the file stands where a parent directory is needed. The test fixes only that this fails,
	// not with which error.
	fEnvironment.Set("XDG_CONFIG_HOME", (config / "below").string());
	EXPECT_NE(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
}

} // namespace
