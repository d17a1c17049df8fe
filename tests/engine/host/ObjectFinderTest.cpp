/*
 * Tests how script text is turned into objects and components. ScriptLine cuts a line into words,
 * FindObject resolves a path to exactly one object, and FindComponent goes on from an object to a
 * component on it or below it. The fixture builds one small tree with repeated names, a
 * switched-off branch and a template, and the tests compare either the full path found or the
 * whole error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "HostTestSupport.h"
#include "engine/host/ObjectFinder.h"
#include "engine/host/ScriptLine.h"

namespace engine::test {
namespace {

TEST(ScriptLineTest, SplitsWordsStopsAtCommentsAndKeepsTheRestAsText) {
  // Next skips blanks and tabs before a word, while Rest takes everything left, trimmed at both
  // ends, including the carriage return of a Windows line ending.
  ScriptLine line("  expect\ttext  Score/Label   Best: 10 # of 12  \r");
  EXPECT_EQ(line.Next(), "expect");
  EXPECT_EQ(line.Next(), "text");
  EXPECT_EQ(line.Next(), "Score/Label");
  EXPECT_EQ(line.Rest(), "Best: 10 # of 12") << "a TEXT keeps its '#' and inner blanks";
  EXPECT_TRUE(line.AtEnd());

  ScriptLine commented("frames 3 # settle the menu");
  EXPECT_EQ(commented.Next(), "frames");
  EXPECT_EQ(commented.Next(), "3");
  // When words are being read, a # ends the line, so there is no third word. Rest above treats the
  // same character as plain text.
  EXPECT_EQ(commented.Next(), std::nullopt);
  EXPECT_TRUE(ScriptLine("   # only a comment").AtEnd());
  EXPECT_TRUE(ScriptLine(" \t ").AtEnd());
}

// Menu
//   ShopPanel / Row / Buy        Gauge on Buy
//   SettingsPanel / Buy          Marker on SettingsPanel and Buy
//   Hidden (off) / Secret        Gauge on Secret
// plus a template Proto / Buy that no lookup may see.
class ObjectFinderTest : public ScriptTest {
 protected:
  ObjectFinderTest() {
    Object& menu = engine.CreateObject("Menu");
    Object& shop = engine.CreateObject("ShopPanel", &menu);
    Object& row = engine.CreateObject("Row", &shop);
    engine.CreateObject("Buy", &row).AddComponent<Gauge>();
    Object& settings = engine.CreateObject("SettingsPanel", &menu);
    settings.AddComponent<Marker>();
    engine.CreateObject("Buy", &settings).AddComponent<Marker>();
    Object& hidden = engine.CreateObject("Hidden", &menu);
    engine.CreateObject("Secret", &hidden).AddComponent<Gauge>();
    // Only Hidden is switched off. Secret counts as inactive through its parent, which the Active
    // lookups rely on.
    hidden.SetActive(false);
    // This third Buy would change the ambiguity counts below from 2 to 3 if templates were
    // searched.
    engine.CreateObject("Buy", &engine.CreateTemplate("Proto"));
  }

  // Folds both results into one string, so that a table row can expect either a path or an error.
  std::string PathOrError(std::string_view path, Scope scope) {
    const Result<Object*> found = FindObject(engine, path, scope);
    return found ? (*found)->Path() : "error: " + found.Error();
  }
};

TEST_F(ObjectFinderTest, PathsNameAncestorChainsAndListCandidatesWhenAmbiguousOrMissing) {
  struct Case {
    const char* path;
    Scope scope;
    const char* expected;
  };
  // Names in a path must appear in order from ancestor to descendant, but levels may be left out:
  // ShopPanel/Buy skips Row, whereas Row/ShopPanel/Buy has the order reversed and fails. If
  // nothing matches, the error lists the objects that share the last name. Loaded includes
  // inactive objects and Active does not.
  const Case cases[] = {
      {"ShopPanel/Buy", Scope::Active, "Menu/ShopPanel/Row/Buy"},
      {"Menu/Row/Buy", Scope::Active, "Menu/ShopPanel/Row/Buy"},
      {"Menu/ShopPanel/Row/Buy", Scope::Active, "Menu/ShopPanel/Row/Buy"},
      {"SettingsPanel/Buy", Scope::Loaded, "Menu/SettingsPanel/Buy"},
      {"Buy", Scope::Loaded,
       "error: 'Buy' matches 2 objects: Menu/ShopPanel/Row/Buy, Menu/SettingsPanel/Buy; "
       "name an ancestor too"},
      {"Row/ShopPanel/Buy", Scope::Loaded,
       "error: no object at 'Row/ShopPanel/Buy'; objects named 'Buy': Menu/ShopPanel/Row/Buy, "
       "Menu/SettingsPanel/Buy"},
      {"Proto/Buy", Scope::Loaded,
       "error: no object at 'Proto/Buy'; objects named 'Buy': Menu/ShopPanel/Row/Buy, "
       "Menu/SettingsPanel/Buy"},
      {"Sell", Scope::Loaded, "error: no object at 'Sell': nothing is named 'Sell'"},
      {"Secret", Scope::Loaded, "Menu/Hidden/Secret"},
      {"Hidden/Secret", Scope::Active,
       "error: no active object at 'Hidden/Secret'; inactive: Menu/Hidden/Secret"},
      {"Menu//Buy", Scope::Loaded,
       "error: bad path 'Menu//Buy': object names joined by single '/'"},
      {"/Buy", Scope::Loaded, "error: bad path '/Buy': object names joined by single '/'"},
      {"", Scope::Loaded, "error: bad path '': object names joined by single '/'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathOrError(c.path, c.scope), c.expected) << c.path;
  }
}

TEST_F(ObjectFinderTest, AComponentIsOnTheObjectOrOnTheOneObjectBelowIt) {
  // The object itself is looked up with Scope::Loaded and dereferenced unchecked, so each path
  // used here has to resolve. The scope argument affects only the search for the component.
  const auto componentAt = [this](std::string_view path, std::string_view type, Scope scope) {
    const Result<Component*> found =
        FindComponent(**FindObject(engine, path, Scope::Loaded), type, scope);
    return found ? (*found)->GetObject().Path() : "error: " + found.Error();
  };
  EXPECT_EQ(componentAt("ShopPanel/Buy", "Gauge", Scope::Loaded), "Menu/ShopPanel/Row/Buy");
  EXPECT_EQ(componentAt("ShopPanel", "Gauge", Scope::Loaded), "Menu/ShopPanel/Row/Buy");
  EXPECT_EQ(componentAt("SettingsPanel", "Marker", Scope::Loaded), "Menu/SettingsPanel")
      << "its own component wins over the ones below";
  // Menu carries no Marker itself, so the search goes below it, and two hits are an error rather
  // than a choice of the first.
  EXPECT_EQ(componentAt("Menu", "Marker", Scope::Loaded),
            "error: 2 objects below 'Menu' carry a Marker: Menu/SettingsPanel, "
            "Menu/SettingsPanel/Buy");
  EXPECT_EQ(componentAt("Menu", "Gauge", Scope::Loaded),
            "error: 2 objects below 'Menu' carry a Gauge: Menu/ShopPanel/Row/Buy, "
            "Menu/Hidden/Secret");
  EXPECT_EQ(componentAt("Menu", "Gauge", Scope::Active), "Menu/ShopPanel/Row/Buy")
      << "an active-only lookup does not count the hidden one";
  // When nothing is found, the message names the components the object does carry, or says (none)
  // for a bare one like Row.
  EXPECT_EQ(componentAt("SettingsPanel/Buy", "Gauge", Scope::Loaded),
            "error: 'Menu/SettingsPanel/Buy' has no Gauge on it or below; on it: Marker");
  EXPECT_EQ(componentAt("Row", "Text", Scope::Loaded),
            "error: 'Menu/ShopPanel/Row' has no Text on it or below; on it: (none)");
}

}  // namespace
}  // namespace engine::test
