// File utilities: writable folder, name resolution through the search paths, whole-file reads
// and atomic writes.
#include "engine/files/FileUtils.h"

#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace eng {
namespace {

// Checks FileUtils against real files in a fresh folder per test. The object under test is a
// process-wide instance, so its search paths and writable folder outlast a test: SetUp points them
// into the temporary folder and TearDown empties the search paths. Most tests lay out files with
// TempFolder and then ask for a name, comparing the resolved path or the bytes read. The write
// tests read back through TempFolder instead, so that a fault in the reader cannot hide one in the
// writer.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path means the folder could not be made. The paths below would then be relative
        // and land in the current directory.
        ASSERT_FALSE(tmp.path().empty());
        // One path without and one with a closing slash, so both spellings are covered.
        files.setSearchPaths({tmp / "packA", tmp / "packB/"});
        ASSERT_TRUE(files.setWritablePath(tmp / "writable"));
    }
    void TearDown() override { files.setSearchPaths({}); }

    test::TempFolder tmp;
    FileUtils& files = FileUtils::instance();
};

TEST_F(FileUtilsTest, writablePathIsCreatedWithParentsAndEndsInSlash) {
    for (const std::string& dir : {tmp / "a/b/c", tmp / "d/e/"}) {
        ASSERT_TRUE(files.setWritablePath(dir)) << dir;
        const std::string got = files.getWritablePath();
        EXPECT_EQ(got.back(), '/');
        EXPECT_TRUE(std::filesystem::is_directory(got)) << got;
    }
}

TEST_F(FileUtilsTest, aRelativeWritablePathIsKeptAbsoluteSoItsFilesAreFoundAgain) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
    ASSERT_TRUE(files.setWritablePath("relative/data"));
    // Going back before the path is used is the point of the test: a path kept as relative would
    // now lead to another folder.
    std::filesystem::current_path(cwd);
    const std::string path = files.getWritablePath();
    EXPECT_EQ(path, tmp / "relative/data/");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path + "moregame.json", "{}"));
    EXPECT_EQ(files.getStringFromFile(path + "moregame.json"), "{}");
}

TEST_F(FileUtilsTest, writablePathThatCannotBeCreatedKeepsTheOldOne) {
    test::TempFolder::write(tmp / "plainfile", "x");
    const std::string before = files.getWritablePath();
    // A plain file cannot be the parent of a folder, so creation fails whatever rights the test
    // runs with.
    EXPECT_FALSE(files.setWritablePath(tmp / "plainfile/sub"));
    EXPECT_FALSE(files.setWritablePath(""));
    EXPECT_EQ(files.getWritablePath(), before);
}

TEST_F(FileUtilsTest, searchPathsEndInSlashAndKeepTheirOrder) {
    files.addSearchPath(tmp / "packC");
    EXPECT_EQ(files.searchPaths(),
              (std::vector<std::string>{tmp / "packA/", tmp / "packB/", tmp / "packC/"}));
}

TEST_F(FileUtilsTest, bareNameIsFoundInSearchPathsInOrderThenInTheWritableFolder) {
    test::TempFolder::write(tmp / "packB/both.png", "B");
    // The same name exists in three folders with packB's copy written first, so only the order of
    // the search paths can make packA win.
    test::TempFolder::write(tmp / "packA/both.png", "A");
    test::TempFolder::write(tmp / "packB/onlyB.png", "B");
    test::TempFolder::write(tmp / "packB/fonts/label.ttf", "F");
    test::TempFolder::write(tmp / "writable/moregame.json", "W");
    test::TempFolder::write(tmp / "writable/both.png", "W");

    EXPECT_EQ(files.fullPathForFilename("both.png"), tmp / "packA/both.png");
    EXPECT_EQ(files.fullPathForFilename("onlyB.png"), tmp / "packB/onlyB.png");
    EXPECT_EQ(files.fullPathForFilename("fonts/label.ttf"), tmp / "packB/fonts/label.ttf");
    EXPECT_EQ(files.fullPathForFilename("moregame.json"), tmp / "writable/moregame.json");
    // An empty string is the answer for not found, and an empty name gets the same.
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, absolutePathIsKeptWhenTheFileExists) {
    test::TempFolder::write(tmp / "elsewhere/x.png", "x");
    EXPECT_EQ(files.fullPathForFilename(tmp / "elsewhere/x.png"), tmp / "elsewhere/x.png");
    EXPECT_EQ(files.fullPathForFilename(tmp / "elsewhere/y.png"), "");
    EXPECT_FALSE(files.isFileExist(tmp / "elsewhere"));   // a folder is not a file
    EXPECT_TRUE(files.isFileExist(tmp / "elsewhere/x.png"));
}

TEST_F(FileUtilsTest, relativeNamesThatClimbOutOfTheirFolderAreRefused) {
    // This file really exists one level above packA, so an empty result below comes from refusing
    // the name and not from a missing file.
    test::TempFolder::write(tmp / "secret.txt", "s");
    test::TempFolder::write(tmp / "packA/..x.png", "ok");
    test::TempFolder::write(tmp / "packA/a..b/c.png", "ok");
    // The last name never leaves its folder, yet it is refused too: a segment that is exactly two
    // dots is enough.
    for (const char* name : {"../secret.txt", "sub/../../secret.txt", "..", "x/.."})
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
    // Dots inside a segment are ordinary names.
    EXPECT_EQ(files.fullPathForFilename("..x.png"), tmp / "packA/..x.png");
    EXPECT_EQ(files.fullPathForFilename("a..b/c.png"), tmp / "packA/a..b/c.png");
}

TEST_F(FileUtilsTest, wholeFileReadsKeepEveryByteAndAMissingFileReadsEmpty) {
    // The length is given because the zero byte would otherwise end the string after "a".
    const std::string bytes("a\0b\xff\n", 5);
    test::TempFolder::write(tmp / "packA/blob.bin", bytes);
    EXPECT_EQ(files.getStringFromFile("blob.bin"), bytes);
    EXPECT_EQ(files.getStringFromFile(tmp / "packA/blob.bin"), bytes);
    const auto data = files.getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);

    // A missing file and an empty one read alike, so a caller that must tell them apart needs
    // isFileExist.
    EXPECT_EQ(files.getStringFromFile("nothing.json"), "");
    EXPECT_TRUE(files.getDataFromFile(tmp / "nothing.json").empty());
}

TEST_F(FileUtilsTest, atomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    const std::string target = tmp / "writable/out.json";
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "first"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "second, longer"));
    EXPECT_EQ(test::TempFolder::read(target), "second, longer");
    // Shorter content after longer shows that no old bytes remain, and empty content still leaves
    // a file in place.
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, ""));
    EXPECT_EQ(test::TempFolder::read(target), "");
    EXPECT_TRUE(files.isFileExist(target));

    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(tmp / "writable")) ++entries;
    // The folder was empty after SetUp, so one entry means that only out.json is there after three
    // writes.
    EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsTest, atomicWriteIntoAMissingFolderFailsAndCreatesNothing) {
    EXPECT_FALSE(FileUtils::writeFileAtomically(tmp / "nofolder/out.json", "x"));
    // Unlike setWritablePath, the atomic write does not create parent folders.
    EXPECT_FALSE(std::filesystem::exists(tmp / "nofolder"));
    EXPECT_FALSE(FileUtils::writeFileAtomically("", "x"));
}

}  // namespace
}  // namespace eng
