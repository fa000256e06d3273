/*
 * Exercises TRegistry from opening a key, through typed writes and reads, to the exact text of the
 * errors it raises. The fixture points the settings store at a temporary folder before a test
 * opens anything, so a value written through one TRegistry can be read back through another or,
 * where the store is made of files, compared byte for byte on disk. Some tests go the other way:
 * they put a settings file in place by hand and expect the open to reject it. The last test leaves
 * the fixture out and checks how environment variables decide where the store lies.
 */
#include "platform/errors/launcher_error.h"
#include "platform/store/registry.h"
#include "platform/store/registry_store.h"
#include "support/settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>


namespace vk2l {
namespace {

using test::TempFolder;


// What only the store of settings files has: the settings live in the real registry on Windows.
#ifdef _WIN32
#define SKIP_WITHOUT_SETTINGS_FILES() GTEST_SKIP() << "the real registry keeps the settings here"
#else
// Expands to an expression without effect, so the semicolon after the macro still completes a
// statement. The Windows form returns from the function it stands in, so the macro belongs
// directly in a test's body, before any work on files.
#define SKIP_WITHOUT_SETTINGS_FILES() (void)0
#endif

// Each test works on a key of its own (on Windows the store is the real registry, where the
// launcher's own key holds a player's settings).
class RegistryTest : public testing::Test {
protected:
    // Gives the path at which the store keeps this test's key: the key's backslashes become folder
    // separators, so a key A\B lies at A/B.reg below the temporary folder. Only the path is built;
    // the file need not exist yet.
    std::string keyFile() const
    {
        std::string file = settings.key() + ".reg";
        std::replace(file.begin(), file.end(), '\\', '/');
        return store / file;
    }

    // Runs the body and expects it to raise exactly this text.
    template <typename Body>
    static void expectError(const std::string& text, Body body)
    {
        // Only a LauncherError is caught. Any other exception leaves the helper and fails the test
        // by itself, so a wrong error type cannot pass for the expected one.
        try {
            body();
            ADD_FAILURE() << "no error raised, expected: " << text;
        } catch (const LauncherError& error) {
            EXPECT_EQ(std::string(error.what()), text);
        }
    }

    // The order of these three members matters, because each is initialised from the one before:
    // the settings need the folder's path, and the key's name comes from the settings. Destruction
    // runs backwards, so the settings let go before the folder does.
    TempFolder store;
    test::ScopedSettingsStore settings{store.path()};
    const std::string launcherKey = settings.key();
};

TEST_F(RegistryTest, MissingKeyOpensOnlyWhenCreated)
{
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey(launcherKey, false));
    // The failed open leaves the object without a key, and asking for a value then answers false
    // instead of raising an error.
    EXPECT_FALSE(registry.ValueExists("MODDir"));
    EXPECT_TRUE(registry.OpenKey(launcherKey, true));
    // A second object opens the key without creating it, which shows that the creation reached the
    // store and not just the first object's state.
    TRegistry again;
    EXPECT_TRUE(again.OpenKey(launcherKey, false));
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::exists(keyFile()));
#endif
}

TEST_F(RegistryTest, ValuesRoundTripWithTheirTypesAndEveryCharacter)
{
#ifdef _WIN32
    const std::string awkward = "Foo\rBar\r[VK2L] = \\x\n\t\x01\xC3\xA9\xC3\xBF end"; // texts are UTF-8 here
#else
    // The space before "end" is needed: a hexadecimal escape takes every hexadecimal digit that
    // follows, so an "e" directly after \xFF would become part of the number.
    const std::string awkward = "Foo\rBar\r[VK2L] = \\x\n\t\x01\xE9\xFF end"; // every byte as it is
#endif
    {
        // The writer lives in a block of its own, so it is gone before the reader opens the key
        // and the values can only come from the store.
        TRegistry registry;
        registry.OpenKey(launcherKey, true);
        registry.WriteString("Selectedmods", awkward);
        registry.WriteString("MODDir", "");
        registry.WriteBool("SimpleDirs", true);
        registry.WriteBool("LoadManual", false);
        // In a settings file the first plain "=" ends a value's name and a backslash begins an
        // escape, so a name with both shows that names are escaped as values are.
        registry.WriteString("odd=name\\", "v");
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(launcherKey, false));
    EXPECT_EQ(registry.ReadString("Selectedmods"), awkward);
    EXPECT_TRUE(registry.ValueExists("MODDir"));
    EXPECT_EQ(registry.ReadString("MODDir"), "");
    EXPECT_TRUE(registry.ReadBool("SimpleDirs"));
    EXPECT_FALSE(registry.ReadBool("LoadManual"));
    EXPECT_EQ(registry.ReadString("odd=name\\"), "v");
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling)
{
    TRegistry registry;
    registry.OpenKey(launcherKey, true);
    registry.WriteString("selectedmods", "a\r");
    EXPECT_TRUE(registry.ValueExists("Selectedmods"));
    EXPECT_EQ(registry.ReadString("SELECTEDMODS"), "a\r");
    // This write finds the existing value in spite of the other spelling. It replaces the contents
    // and leaves the name as it was, so the file below holds one line that still says
    // selectedmods.
    registry.WriteString("Selectedmods", "b\r");
    EXPECT_EQ(registry.ReadString("selectedMods"), "b\r");
#ifndef _WIN32
    // The carriage return is stored as a backslash and the letter r, which keeps each value on one
    // line of the file.
    EXPECT_EQ(test::readFile(keyFile()), "VK2L registry key 1\nstring selectedmods=b\\r\n");
#endif
}

TEST_F(RegistryTest, ReadingTheOtherTypeRaisesInvalidDataType)
{
    TRegistry registry;
    registry.OpenKey(launcherKey, true);
    // The text "1" would make a plausible true, but the stored type decides: nothing is converted
    // between text and number in either direction.
    registry.WriteString("SimpleDirs", "1");
    registry.WriteInteger("MODDir", 7);
    expectError("Invalid data type for 'SimpleDirs'", [&] { registry.ReadBool("SimpleDirs"); });
    expectError("Invalid data type for 'MODDir'", [&] { registry.ReadString("MODDir"); });
    registry.WriteInteger("LoadManual", 2); // any number but 0 is true
    EXPECT_TRUE(registry.ReadBool("LoadManual"));
}

TEST_F(RegistryTest, DamagedStoreIsAnErrorNamingTheFileNeverAReset)
{
    SKIP_WITHOUT_SETTINGS_FILES();
    struct Case {
        const char* contents;
        const char* complaint;
    } cases[] = {
        {"", "line 1: the file is empty."},
        {"some other file\n", "line 1: it does not begin with \"VK2L registry key 1\"."},
        {"VK2L registry key 1\nqword X=1\n", "line 2: unknown value type \"qword\"."},
        {"VK2L registry key 1\nstring X\n", "line 2: no \"=\" after the value's name."},
        {"VK2L registry key 1\ndword X=4294967296\n", "line 2: \"4294967296\" is not a 32-bit number."},
        {"VK2L registry key 1\nstring X=a\\q\n", "line 2: unknown escape \"\\q\"."},
        {"VK2L registry key 1\nstring X=a\\x4\n", "line 2: \"\\x\" without two hexadecimal digits."},
        {"VK2L registry key 1\nstring X=1\nstring x=2\n", "line 3: the value \"x\" appears twice."},
        {"VK2L registry key 1\nstring X=cut sho", "line 2: the file ends in the middle of a line."},
    };
    for (const Case& c : cases) {
        // The file is written past the registry code, so its folder must be there first. Once it
        // exists, in later rounds, this call does nothing.
        std::filesystem::create_directories(std::filesystem::path(keyFile()).parent_path());
        test::writeFile(keyFile(), c.contents);
        const std::string prefix = "The launcher's settings file \"" + keyFile() + "\" is damaged: ";
        expectError(prefix + c.complaint, [this] { TRegistry().OpenKey(launcherKey, false); });
        // Opening with creation must fail in the same way. If it took a damaged file for a missing
        // key, it would start an empty one and the settings would be lost.
        expectError(prefix + c.complaint, [this] { TRegistry().OpenKey(launcherKey, true); });
        EXPECT_EQ(test::readFile(keyFile()), c.contents) << "the damaged file was changed";
    }
}

TEST_F(RegistryTest, EachWriteReplacesTheFileAtomically)
{
    SKIP_WITHOUT_SETTINGS_FILES();
    TRegistry registry;
    registry.OpenKey(launcherKey, true);
    registry.WriteString("VK2Language", "EN");
    // Holds the permission bits after the first write. The second write replaces the file, and the
    // replacement must come out with the same bits.
    const auto inode = std::filesystem::status(keyFile()).permissions();
    registry.WriteString("VK2Language", "DE");
    EXPECT_EQ(std::filesystem::status(keyFile()).permissions(), inode);
    EXPECT_EQ(std::filesystem::status(keyFile()).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
    // Only the key's file lies in its folder: no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(keyFile()).parent_path()), {}), 1);
    EXPECT_EQ(test::readFile(keyFile()), "VK2L registry key 1\nstring VK2Language=DE\n");
}

TEST_F(RegistryTest, StoreThatCannotBeWrittenRaisesFailedToSetData)
{
    SKIP_WITHOUT_SETTINGS_FILES();
    // The store's folder is placed below a-file, which is a plain file. No folder can be made
    // there, so this fails for every user, even one whom permissions do not stop.
    test::ScopedEnvironment blocked("VK2L_REGISTRY_DIR", store.write("a-file", "") + "/store");
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey(launcherKey, true)); // not looked at by the launcher's writers
    // The open reported its failure only by returning false, so the first write is where an error
    // appears. It names the value that could not be stored.
    expectError("Failed to set data for 'VK2Language'", [&] { registry.WriteString("VK2Language", ""); });
    expectError("Failed to set data for 'SimpleDirs'", [&] { registry.WriteBool("SimpleDirs", true); });
}

TEST(RegistryStore, LocationFollowsTheEnvironment)
{
    SKIP_WITHOUT_SETTINGS_FILES();
    {
        test::ScopedEnvironment location("VK2L_REGISTRY_DIR", "/somewhere");
        EXPECT_EQ(registryKeyFile("Software\\Mallowen\\VK2Launcher"), std::filesystem::path("/somewhere/Software/Mallowen/VK2Launcher.reg"));
        // A key with a ".." part could lead out of the store's folder, so it gets an empty path
        // instead of a file.
        EXPECT_EQ(registryKeyFile("Software\\..\\x"), std::filesystem::path());
    }
    test::ScopedEnvironment none("VK2L_REGISTRY_DIR", "");
    {
        test::ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(registryStoreFolder(), std::filesystem::path("/cfg/vk2l/registry"));
    }
    // A relative XDG_CONFIG_HOME is passed over, because its meaning would change with the working
    // folder. The store then falls back to .config below HOME.
    test::ScopedEnvironment relative("XDG_CONFIG_HOME", "not/absolute");
    test::ScopedEnvironment home("HOME", "/home/ann");
    EXPECT_EQ(registryStoreFolder(), std::filesystem::path("/home/ann/.config/vk2l/registry"));
}

} // namespace
} // namespace vk2l
