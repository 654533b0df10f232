/*
 * Runs the saves-folder lookup and TRegistry against an in-memory registry, so each state of the
 * registry can be set up without touching a real one. A table of cases pairs an arranged registry
 * with the messages and the initial folder expected; the helper that calls the lookup collects
 * both. A second store throws on opening or on reading, to show which exceptions the lookup turns
 * into messages and which pass through. The TRegistry tests share a fixture with three values and
 * count the store's open keys to check that none leaks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/saves_folder.h"
#include "platform/registry/memory_registry.h"
#include "platform/registry/registry.h"

namespace {

const std::string kGameKey = "SOFTWARE\\Infogrames\\Civ3PTW";
// A text that no lookup builds, so finding it afterwards shows that the folder was never assigned;
// an empty string could not be told as clearly from a result.
const std::string kUnchanged = "(platform default)";

struct LookupResult {
  std::vector<std::string> messages;
  std::string initialDir = kUnchanged;
};

// Messages are collected through the callback while the lookup runs. An exception that leaves
// LookUpSavesFolder also leaves here, with the result lost, which the EXPECT_THROW checks rely on.
LookupResult Lookup(RegistryStore& registry) {
  LookupResult result;
  LookUpSavesFolder(
      registry, [&](const std::string& text) { result.messages.push_back(text); }, result.initialDir);
  return result;
}

struct LookupCase {
  std::string situation;
  std::function<void(MemoryRegistry&)> arrange;
  std::vector<std::string> messages;
  std::string initialDir;
};

void SetInstallPath(MemoryRegistry& registry, RegistryValue value) {
  registry.SetValue(RegistryRoot::LocalMachine, kGameKey, "Install_Path", std::move(value));
}

// Outcomes fall into three groups. A key that cannot be found or opened leaves the folder alone; a
// key whose value is missing or empty still gives "\Saves"; a wrong type or failed read gives a
// message and leaves the folder alone. A separator is added only where the path lacks one, so
// "D:\" becomes "D:\Saves". In the NUL case, the length 17 is 7 characters, the NUL, 8 more and
// the literal's own terminator.
const std::vector<LookupCase> kLookupCases = {
    {"key absent", [](MemoryRegistry&) {}, {}, kUnchanged},
    {"key only under HKEY_CURRENT_USER",
     [](MemoryRegistry& r) { r.SetValue(RegistryRoot::CurrentUser, kGameKey, "Install_Path", TextValue("C:\\Civ3")); },
     {},
     kUnchanged},
    {"access refused",
     [](MemoryRegistry& r) {
       SetInstallPath(r, TextValue("C:\\Civ3"));
       // The value is there, yet a refused key is expected to look just like an absent one: no
       // message.
       r.RefuseAccess(RegistryRoot::LocalMachine, kGameKey);
     },
     {},
     kUnchanged},
    {"key gone between the test and the opening",
     [](MemoryRegistry& r) {
       SetInstallPath(r, TextValue("C:\\Civ3"));
       // One opening succeeds, the one that tests for the key; the next finds it gone, which is
       // the only way to reach this message.
       r.RemoveKeyAfterOpens(RegistryRoot::LocalMachine, kGameKey, 1);
     },
     {"Can not open program serial key."},
     kUnchanged},
    {"value missing", [](MemoryRegistry& r) { r.AddKey(RegistryRoot::LocalMachine, kGameKey); }, {}, "\\Saves"},
    {"empty text", [](MemoryRegistry& r) { SetInstallPath(r, TextValue("")); }, {}, "\\Saves"},
    {"text without data", [](MemoryRegistry& r) { SetInstallPath(r, {RegistryType::String, {}}); }, {}, "\\Saves"},
    {"binary without data", [](MemoryRegistry& r) { SetInstallPath(r, BinaryValue({})); }, {}, "\\Saves"},
    {"install path", [](MemoryRegistry& r) { SetInstallPath(r, TextValue("C:\\Games\\Civ3")); }, {},
     "C:\\Games\\Civ3\\Saves"},
    {"install path ending in a separator", [](MemoryRegistry& r) { SetInstallPath(r, TextValue("C:\\Games\\Civ3\\")); },
     {}, "C:\\Games\\Civ3\\Saves"},
    {"a drive's root", [](MemoryRegistry& r) { SetInstallPath(r, TextValue("D:\\")); }, {}, "D:\\Saves"},
    {"expandable text, not expanded",
     [](MemoryRegistry& r) { SetInstallPath(r, TextValue("%ProgramFiles%\\Civ3", RegistryType::ExpandString)); },
     {},
     "%ProgramFiles%\\Civ3\\Saves"},
    {"text cut at its first NUL",
     [](MemoryRegistry& r) { SetInstallPath(r, TextValue(std::string("C:\\Civ3\0C:\\Other", 17))); }, {},
     "C:\\Civ3\\Saves"},
    {"non-ASCII text", [](MemoryRegistry& r) { SetInstallPath(r, TextValue("D:\\Spiele\\Zivilisation \xC3\xBC")); },
     {}, "D:\\Spiele\\Zivilisation \xC3\xBC\\Saves"},
    {"32-bit number", [](MemoryRegistry& r) { SetInstallPath(r, DWordValue(3)); },
     {"Invalid data type for 'Install_Path'"}, kUnchanged},
    {"binary", [](MemoryRegistry& r) { SetInstallPath(r, BinaryValue({'C', 0, ':', 0})); },
     {"Invalid data type for 'Install_Path'"}, kUnchanged},
    {"list of texts",
     [](MemoryRegistry& r) { SetInstallPath(r, TextValue("C:\\Civ3", static_cast<RegistryType>(7))); },
     {"Invalid data type for 'Install_Path'"},
     kUnchanged},
    {"unreadable data",
     [](MemoryRegistry& r) {
       SetInstallPath(r, TextValue("C:\\Civ3"));
       r.MakeUnreadable(RegistryRoot::LocalMachine, kGameKey, "Install_Path");
     },
     {"Failed to get data for 'Install_Path'"},
     kUnchanged},
};

TEST(LookUpSavesFolder, HandlesEachSituationOfTheRegistry) {
  for (const auto& lookupCase : kLookupCases) {
    // All rows share the same checks below, so the trace is what names the failing one.
    SCOPED_TRACE(lookupCase.situation);
    // A new store for each row, so that keys, refusals and removals do not carry over to the next.
    MemoryRegistry registry;
    lookupCase.arrange(registry);
    const LookupResult result = Lookup(registry);
    EXPECT_EQ(result.messages, lookupCase.messages);
    EXPECT_EQ(result.initialDir, lookupCase.initialDir);
    EXPECT_EQ(registry.OpenKeyCount(), 0) << "a key was left open";
  }
}

// A store that throws from one of its operations.
class ThrowingRegistry : public RegistryStore {
 public:
  enum class Where { Opening, Reading };
  ThrowingRegistry(Where where, std::function<void()> raise) : where_(where), raise_(std::move(raise)) {
    // A valid value is in place, so the key opens normally and a Reading store gets as far as
    // QueryValue.
    inner_.SetValue(RegistryRoot::LocalMachine, kGameKey, "Install_Path", TextValue("C:\\Civ3"));
  }

  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path) override {
    if (where_ == Where::Opening) raise_();
    auto key = inner_.OpenKey(root, path);
    // A missing key stays null instead of being wrapped, so callers still see it as absent.
    return key ? std::make_unique<ThrowingKey>(std::move(key), raise_) : nullptr;
  }
  std::optional<std::string> LocalPath(const std::string& windowsPath) const override { return windowsPath; }

 private:
  class ThrowingKey : public RegistryKey {
   public:
    ThrowingKey(std::unique_ptr<RegistryKey> inner, std::function<void()> raise)
        : inner_(std::move(inner)), raise_(std::move(raise)) {}
    RegistryValueQuery QueryValue(const std::string&) const override {
      raise_();
      return {};
    }

   private:
    // Never read, but owning it keeps the inner key open for as long as the wrapper lives.
    std::unique_ptr<RegistryKey> inner_;
    std::function<void()> raise_;
  };

  Where where_;
  std::function<void()> raise_;
  MemoryRegistry inner_;
};

TEST(LookUpSavesFolder, CatchesOnlyRegistryExceptionsWhileReading) {
  const auto raiseBase = [] { throw Exception("Out of resources"); };
  const auto raiseOther = [] { throw std::runtime_error("disk gone"); };
  const auto raiseRegistry = [] { throw ERegistryException("Registry closed"); };

  ThrowingRegistry readingRegistry(ThrowingRegistry::Where::Reading, raiseRegistry);
  const LookupResult caught = Lookup(readingRegistry);
  EXPECT_EQ(caught.messages, std::vector<std::string>{"Registry closed"});
  EXPECT_EQ(caught.initialDir, kUnchanged);

  ThrowingRegistry readingBase(ThrowingRegistry::Where::Reading, raiseBase);
  // Neither this exception nor the runtime_error below may become a message: a broader handler
  // around the reading would swallow them and fail these checks.
  EXPECT_THROW(Lookup(readingBase), Exception);
  ThrowingRegistry readingOther(ThrowingRegistry::Where::Reading, raiseOther);
  EXPECT_THROW(Lookup(readingOther), std::runtime_error);
  // The test for the key lies outside the guard.
  ThrowingRegistry testingKey(ThrowingRegistry::Where::Opening, raiseRegistry);
  EXPECT_THROW(Lookup(testingKey), ERegistryException);
}

class TRegistryTest : public ::testing::Test {
 protected:
  // "Software\A" is under both roots with different texts, so the text read tells which root was
  // used; "Software\B" is under LocalMachine only.
  void SetUp() override {
    store.SetValue(RegistryRoot::CurrentUser, "Software\\A", "Name", TextValue("user A"));
    store.SetValue(RegistryRoot::LocalMachine, "Software\\A", "Name", TextValue("machine A"));
    store.SetValue(RegistryRoot::LocalMachine, "Software\\B", "Name", TextValue("machine B"));
  }
  MemoryRegistry store;
};

TEST_F(TRegistryTest, StartsUnderTheCurrentUserWithNoKeyOpen) {
  TRegistry registry(store);
  EXPECT_EQ(registry.RootKey, HKEY_CURRENT_USER);
  EXPECT_EQ(registry.ReadString("Name"), "");
  ASSERT_TRUE(registry.OpenKey("Software\\A", false));
  EXPECT_EQ(registry.ReadString("Name"), "user A");
  EXPECT_FALSE(registry.KeyExists("Software\\B"));
}

TEST_F(TRegistryTest, KeyExistsLeavesTheCurrentKeyAsItWas) {
  TRegistry registry(store);
  registry.RootKey = HKEY_LOCAL_MACHINE;
  EXPECT_TRUE(registry.KeyExists("Software\\B"));
  EXPECT_EQ(store.OpenKeyCount(), 0);
  // Had KeyExists made its key the current one, this would read "machine B".
  EXPECT_EQ(registry.ReadString("Name"), "");

  ASSERT_TRUE(registry.OpenKey("Software\\A", false));
  EXPECT_TRUE(registry.KeyExists("Software\\B"));
  EXPECT_FALSE(registry.KeyExists("Software\\C"));
  EXPECT_EQ(registry.ReadString("Name"), "machine A");
  EXPECT_EQ(store.OpenKeyCount(), 1);
}

TEST_F(TRegistryTest, FailedOpeningKeepsTheCurrentKey) {
  TRegistry registry(store);
  registry.RootKey = HKEY_LOCAL_MACHINE;
  ASSERT_TRUE(registry.OpenKey("Software\\A", false));
  EXPECT_FALSE(registry.OpenKey("Software\\C", false));
  EXPECT_EQ(registry.ReadString("Name"), "machine A");
  ASSERT_TRUE(registry.OpenKey("Software\\B", false));
  EXPECT_EQ(registry.ReadString("Name"), "machine B");
  // Opening B closed A; otherwise two keys would be open.
  EXPECT_EQ(store.OpenKeyCount(), 1);
  // Passing true for a key that is not there throws instead of returning false, and the check
  // below shows that no key was made.
  EXPECT_THROW(registry.OpenKey("Software\\New", true), std::logic_error);
  EXPECT_FALSE(registry.KeyExists("Software\\New"));
}

TEST_F(TRegistryTest, ClosingIsHarmlessAndReleaseClosesTheKey) {
  {
    TRegistry registry(store);
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey("Software\\A", false));
    registry.CloseKey();
    registry.CloseKey();
    EXPECT_EQ(store.OpenKeyCount(), 0);
    EXPECT_EQ(registry.ReadString("Name"), "");
    // Left open on purpose: only the destructor at the end of the block can bring the count from 1
    // back to 0.
    ASSERT_TRUE(registry.OpenKey("Software\\A", false));
    EXPECT_EQ(store.OpenKeyCount(), 1);
  }
  EXPECT_EQ(store.OpenKeyCount(), 0);
}

}  // namespace
