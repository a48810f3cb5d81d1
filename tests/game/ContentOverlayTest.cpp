// Content folders assembled from links to source files with other files copied
// over them: a copy replaces the link, never the file the link names.
#include "tests/support/ContentOverlay.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using primeval::testing::CopyContentOver;
using primeval::testing::LinkContent;

// Each test gets its own temporary folder, and every path it builds hangs below it, so tests can
// overwrite files freely.
class ContentOverlayTest : public ::testing::Test {
protected:
    // Creates the parent folders first, because an output stream does not. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk before the next
    // call reads or copies it.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Follows links, so a link reads as the text of the file it names. A file that cannot be
    // opened reads as an empty string.
    static std::string Read(const fs::path& file) {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }

    const primeval::testing::TemporaryFolder temp{"primeval-overlay"};
    // Initialised from temp, so it must stay declared after it.
    const fs::path base = temp.Path();
};

TEST_F(ContentOverlayTest, CopyingOverALinkReplacesTheLinkAndLeavesTheSourceFileAlone) {
    const fs::path source = base / "source", over = base / "over", folder = base / "folder";
    Write(source / "Scenes" / "Meadow.json", "source meadow");
    Write(source / "Settings.json", "source settings");
    Write(over / "Scenes" / "Meadow.json", "over meadow");
    Write(over / "Scenes" / "Lake.json", "over lake");

    LinkContent(source, folder);
    ASSERT_TRUE(fs::is_symlink(folder / "Scenes" / "Meadow.json"));
    CopyContentOver(over, folder);

    EXPECT_EQ(Read(source / "Scenes" / "Meadow.json"), "source meadow");
    // Lake.json exists only in the overlay; it would turn up here if the folder Scenes were itself
    // a link into the source.
    EXPECT_FALSE(fs::exists(source / "Scenes" / "Lake.json"));
    EXPECT_FALSE(fs::is_symlink(folder / "Scenes" / "Meadow.json"));
    EXPECT_EQ(Read(folder / "Scenes" / "Meadow.json"), "over meadow");
    EXPECT_EQ(Read(folder / "Scenes" / "Lake.json"), "over lake");
    EXPECT_TRUE(fs::is_symlink(folder / "Settings.json")) << "a file the overlay does not carry stays linked";
    EXPECT_EQ(Read(folder / "Settings.json"), "source settings");

    // A second overlay replaces the copies of the first, and a later link farm the copies.
    Write(base / "again" / "Scenes" / "Meadow.json", "again meadow");
    CopyContentOver(base / "again", folder);
    EXPECT_EQ(Read(folder / "Scenes" / "Meadow.json"), "again meadow");
    // Had the first overlay been linked instead of copied, this would now read "again meadow".
    EXPECT_EQ(Read(over / "Scenes" / "Meadow.json"), "over meadow");
    LinkContent(source, folder);
    EXPECT_EQ(Read(folder / "Scenes" / "Meadow.json"), "source meadow");
    EXPECT_EQ(Read(over / "Scenes" / "Meadow.json"), "over meadow");
}

} // namespace
