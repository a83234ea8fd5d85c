// Choosing and creating the persistent data folder.
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/DataFolder.h"
#include "support/TempFolder.h"

namespace {

using engine::DataFolderSource;
using engine::StorageError;
using testing::HasSubstr;

using Environment = std::map<std::string, std::string>;

// The request the game makes; the engine itself holds no game names.
engine::DataFolderRequest GameRequest() {
  // The explicit folder is left unset, so a test that does not fill it in goes through the
  // environment.
  engine::DataFolderRequest request;
  request.appFolder = "curbside-kitchen";
  request.overrideVariable = "CURBSIDE_DATA_DIR";
  return request;
}

engine::EnvironmentGetter FakeEnvironment(Environment values) {
  // The getter owns its map, so it stays valid after the argument is gone. An unset variable gives
  // nullopt while a variable set to nothing gives an empty string, and the cases below need that
  // difference.
  return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(DataFolder, PrecedenceIsExplicitThenOverrideThenXdgThenHome) {
  struct Case {
    const char* what;
    std::string explicitFolder;
    Environment environment;
    std::string path;
    DataFolderSource source;
  };
  // Setting every variable at once shows which one wins; the later rows leave out or spoil the
  // stronger ones to reach the next in line.
  const Environment all = {
      {"CURBSIDE_DATA_DIR", "/override"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}};
  // An explicit or override path is used exactly as given, while the XDG and HOME paths get the
  // app folder appended. A relative path is accepted when explicit, but a relative XDG value falls
  // through to HOME.
  const Case cases[] = {
      {"explicit beats everything", "/given/data", all, "/given/data", DataFolderSource::Explicit},
      {"explicit may be relative", "saves", all, "saves", DataFolderSource::Explicit},
      {"override beats XDG and HOME", "", all, "/override", DataFolderSource::OverrideVariable},
      {"empty override counts as unset",
       "",
       {{"CURBSIDE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}},
       "/xdg/curbside-kitchen",
       DataFolderSource::XdgDataHome},
      {"XDG beats HOME",
       "",
       {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/pat"}},
       "/xdg/curbside-kitchen",
       DataFolderSource::XdgDataHome},
      {"relative XDG is ignored",
       "",
       {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/pat"}},
       "/home/pat/.local/share/curbside-kitchen",
       DataFolderSource::Home},
      {"empty XDG is ignored",
       "",
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/pat"}},
       "/home/pat/.local/share/curbside-kitchen",
       DataFolderSource::Home},
      {"HOME alone",
       "",
       {{"HOME", "/home/pat"}},
       "/home/pat/.local/share/curbside-kitchen",
       DataFolderSource::Home},
      {"shell characters are only a name",
       "",
       {{"CURBSIDE_DATA_DIR", "/tmp/a b;$(touch x)~"}},
       "/tmp/a b;$(touch x)~",
       DataFolderSource::OverrideVariable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::DataFolderRequest request = GameRequest();
    request.explicitFolder = c.explicitFolder;
    const auto chosen = engine::ChooseDataFolder(request, FakeEnvironment(c.environment));
    // Has to end the test on failure, since Value is read next; the trace above names the row.
    ASSERT_TRUE(chosen.Ok()) << chosen.Message();
    EXPECT_EQ(chosen.Value().path.string(), c.path);
    EXPECT_EQ(chosen.Value().source, c.source);
  }
}

TEST(DataFolder, NoUsableEnvironmentIsAClearError) {
  // The second environment has both variables present but unusable: an empty HOME is reported as
  // not set, and a relative XDG folder does not count. The message also names the override
  // variable, which gives the player a way out.
  for (const Environment& environment :
       {Environment{}, Environment{{"HOME", ""}, {"XDG_DATA_HOME", "relative"}}}) {
    const auto chosen = engine::ChooseDataFolder(GameRequest(), FakeEnvironment(environment));
    EXPECT_EQ(chosen.Error(), StorageError::NoFolder);
    EXPECT_THAT(chosen.Message(), HasSubstr("HOME is not set"));
    EXPECT_THAT(chosen.Message(), HasSubstr("CURBSIDE_DATA_DIR"));
  }
}

TEST(DataFolder, RefusesAnAppFolderThatIsNotOnePlainName) {
  // The name is joined to a base folder, so a separator or a dot name would lead somewhere else:
  // with HOME at /h, ".." would turn /h/.local/share into /h/.local.
  for (const char* app : {"", "a/b", "..", "."}) {
    SCOPED_TRACE(app);
    engine::DataFolderRequest request = GameRequest();
    request.appFolder = app;
    const auto chosen = engine::ChooseDataFolder(request, FakeEnvironment({{"HOME", "/h"}}));
    EXPECT_EQ(chosen.Error(), StorageError::BadArgument);
  }
}

TEST(DataFolder, RefusesAPathWithANul) {
  engine::DataFolderRequest request = GameRequest();
  // The length must be given, or the string would end at the NUL after 6 characters. All 8 are six
  // for /tmp/a, the NUL and the b. System calls stop at a NUL, so such a path would silently mean
  // /tmp/a.
  request.explicitFolder = std::string("/tmp/a\0b", 8);
  EXPECT_EQ(engine::ChooseDataFolder(request, FakeEnvironment({})).Error(),
            StorageError::BadArgument);
}

// Runs the creating half of the code on a real disk. Open passes an explicit folder and an empty
// environment, so the outcome does not depend on the variables of the machine running the tests.
class DataFolderOnDisk : public testing::Test {
 protected:
  engine::StorageResult<engine::DataFolderChoice> Open(const std::filesystem::path& folder) {
    engine::DataFolderRequest request = GameRequest();
    request.explicitFolder = folder.string();
    return engine::OpenDataFolder(request, FakeEnvironment({}));
  }

  testing_support::TempFolder temp;
};

TEST_F(DataFolderOnDisk, CreatesTheFolderWithItsParentsAndReusesIt) {
  const auto nested = temp / "a" / "b" / "data";
  ASSERT_TRUE(Open(nested).Ok());
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  // Something to lose: the second Open must leave the contents of an existing folder alone.
  std::ofstream(nested / "kept.txt") << "x";
  ASSERT_TRUE(Open(nested).Ok()) << "an existing folder is fine";
  EXPECT_TRUE(std::filesystem::exists(nested / "kept.txt"));
}

TEST_F(DataFolderOnDisk, FromHomeCreatesTheConventionalFolder) {
  // HOME points into the temporary folder, so the whole .local/share chain has to be created and
  // the real home is not touched.
  const auto chosen =
      engine::OpenDataFolder(GameRequest(), FakeEnvironment({{"HOME", temp.Path().string()}}));
  ASSERT_TRUE(chosen.Ok()) << chosen.Message();
  EXPECT_TRUE(std::filesystem::is_directory(temp / ".local" / "share" / "curbside-kitchen"));
}

TEST_F(DataFolderOnDisk, AFileInTheWayIsNotAFolder) {
  const auto file = temp / "taken";
  std::ofstream(file) << "x";
  const auto opened = Open(file);
  // The path itself exists as a file, which gets its own error; the next test has the file one
  // level up, where creating the folder is what fails.
  EXPECT_EQ(opened.Error(), StorageError::NotAFolder);
  EXPECT_THAT(opened.Message(), HasSubstr(file.string()));
  EXPECT_THAT(opened.Message(), HasSubstr("not a folder"));
}

TEST_F(DataFolderOnDisk, AFileAsAParentCannotBeCreatedThrough) {
  std::ofstream(temp / "file") << "x";
  const auto inside = temp / "file" / "data";
  const auto opened = Open(inside);
  EXPECT_EQ(opened.Error(), StorageError::CannotCreate);
  EXPECT_THAT(opened.Message(), HasSubstr(inside.string()));
  // This is the system's own reason, kept in the message next to the path. The last check wants
  // the message to say where the path came from, here the explicit setting.
  EXPECT_THAT(opened.Message(), HasSubstr("Not a directory"));
  EXPECT_THAT(opened.Message(), HasSubstr("the given folder"));
}

}  // namespace
