// The members of the SDK's plugin base class, as the module exports them, called by name.
#include "LoadedPlugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>

namespace {

using Base = Brenwicke::Plugin::BrenwickePlugin;

// The exported members' mangled names, in the C++ ABI the module is built with.
struct MemberNames {
    const char* construct;
    const char* copyConstruct;
    const char* moveConstruct;
    const char* copyAssign;
    const char* moveAssign;
    const char* destroy;
    const char* onLoad;
    const char* onUnload;
};
#if defined(_MSC_VER)
// The strings fill the fields by position, so their order must follow the struct. Swapping two of
// them still compiles, but a member would then be called through the wrong signature.
constexpr MemberNames kMemberNames{"??0BrenwickePlugin@Plugin@Brenwicke@@QEAA@XZ",
                                   "??0BrenwickePlugin@Plugin@Brenwicke@@QEAA@AEBV012@@Z",
                                   "??0BrenwickePlugin@Plugin@Brenwicke@@QEAA@$$QEAV012@@Z",
                                   "??4BrenwickePlugin@Plugin@Brenwicke@@QEAAAEAV012@AEBV012@@Z",
                                   "??4BrenwickePlugin@Plugin@Brenwicke@@QEAAAEAV012@$$QEAV012@@Z",
                                   "??1BrenwickePlugin@Plugin@Brenwicke@@QEAA@XZ",
                                   "?onLoad@BrenwickePlugin@Plugin@Brenwicke@@UEAAXXZ",
                                   "?onUnload@BrenwickePlugin@Plugin@Brenwicke@@UEAAXXZ"};
#else
// C1 and D1 name the constructors and destructor for a complete object, which is what the tests
// build; the C2 and D2 forms serve base-class subobjects.
constexpr MemberNames kMemberNames{"_ZN9Brenwicke6Plugin15BrenwickePluginC1Ev",
                                   "_ZN9Brenwicke6Plugin15BrenwickePluginC1ERKS1_",
                                   "_ZN9Brenwicke6Plugin15BrenwickePluginC1EOS1_",
                                   "_ZN9Brenwicke6Plugin15BrenwickePluginaSERKS1_",
                                   "_ZN9Brenwicke6Plugin15BrenwickePluginaSEOS1_",
                                   "_ZN9Brenwicke6Plugin15BrenwickePluginD1Ev",
                                   "_ZN9Brenwicke6Plugin15BrenwickePlugin6onLoadEv",
                                   "_ZN9Brenwicke6Plugin15BrenwickePlugin8onUnloadEv"};
#endif

// The exported members, looked up by their mangled names and called as plain functions with
// the object first, as both ABIs' calling conventions allow.
struct ExportedMembers {
    // Each pointer type spells out the hidden object argument as its first parameter. Only the
    // addresses are kept, not the module, so the module must stay open while they are used.
    explicit ExportedMembers(const sim::PluginModule& module)
        : construct(find<void (*)(Base*)>(module, kMemberNames.construct)),
          copyConstruct(find<void (*)(Base*, const Base*)>(module, kMemberNames.copyConstruct)),
          moveConstruct(find<void (*)(Base*, Base*)>(module, kMemberNames.moveConstruct)),
          copyAssign(find<Base* (*)(Base*, const Base*)>(module, kMemberNames.copyAssign)),
          moveAssign(find<Base* (*)(Base*, Base*)>(module, kMemberNames.moveAssign)),
          destroy(find<void (*)(Base*)>(module, kMemberNames.destroy)),
          onLoad(find<void (*)(Base*)>(module, kMemberNames.onLoad)),
          onUnload(find<void (*)(Base*)>(module, kMemberNames.onUnload)) {}

    template <typename Function>
    static Function find(const sim::PluginModule& module, const char* name) {
        // EXPECT is used because ASSERT returns without a value, which a function with a result
        // can't do. A missing name is reported by its text and yields a null pointer.
        void* address = module.symbol(name);
        EXPECT_NE(address, nullptr) << name;
        return reinterpret_cast<Function>(address);
    }

    void (*construct)(Base*);
    void (*copyConstruct)(Base*, const Base*);
    void (*moveConstruct)(Base*, Base*);
    // The assignment operators return a reference, which both ABIs pass back as an address, hence
    // Base*.
    Base* (*copyAssign)(Base*, const Base*);
    Base* (*moveAssign)(Base*, Base*);
    void (*destroy)(Base*);
    void (*onLoad)(Base*);
    void (*onUnload)(Base*);
};

// Room for a base-class object built by the module's members, destroyed by them too.
class ModuleObject {
public:
    // The reference is used again in the destructor, so the members must outlive this object.
    ModuleObject(const ExportedMembers& members) : members_(members) {}
    // A copy would duplicate the raw bytes of the handles and destroy them twice.
    ModuleObject(const ModuleObject&) = delete;
    ModuleObject& operator=(const ModuleObject&) = delete;
    ~ModuleObject() {
        if (built_) {
            members_.destroy(get());
        }
    }
    // The storage is declared as bytes, so launder is needed to get a valid pointer to the object
    // the module constructed there.
    Base* get() { return std::launder(reinterpret_cast<Base*>(storage_)); }
    // Call this only to hand the address to one of the constructors: from here on the destructor
    // will destroy the object. Use get() for later access.
    Base* built() {
        built_ = true;
        return get();
    }

private:
    const ExportedMembers& members_;
    alignas(Base) unsigned char storage_[sizeof(Base)];
    bool built_ = false;
};

// Holds the opened module, its looked-up members and the release log that the tests compare.
class PluginBaseClass : public testing::Test {
protected:
    // Handles whose release is written down, to see what was released and in which order.
    std::shared_ptr<CVarManagerWrapper> manager(const char* name) {
        // The deleter keeps the name as a bare pointer and reads it only at release, so pass
        // string literals.
        return {new CVarManagerWrapper(nullptr), [this, name](CVarManagerWrapper* wrapper) {
                    released.push_back(name);
                    delete wrapper;
                }};
    }
    std::shared_ptr<GameWrapper> game(const char* name) {
        return {new GameWrapper(nullptr), [this, name](GameWrapper* wrapper) {
                    released.push_back(name);
                    delete wrapper;
                }};
    }
    // Builds the object with the module's default constructor, then assigns the handles in the
    // test program. The result points into the given object and is valid only as long as that
    // lives.
    Base* filled(ModuleObject& object, const char* managerName, const char* gameName) {
        Base* base = object.built();
        members.construct(base);
        base->cvarManagerRef = manager(managerName);
        base->gameWrapperRef = game(gameName);
        return base;
    }

    // Deleters also write here while a test's own objects are destroyed, which happens before the
    // fixture goes.
    std::vector<std::string> released;
    sim::PluginModule module{test::kModulePath};
    // Must be declared after module, because its initializer looks the symbols up there.
    ExportedMembers members{module};
};

TEST_F(PluginBaseClass, DefaultConstructorLeavesBothHandlesEmpty) {
    ModuleObject object(members);
    Base* base = object.built();
    members.construct(base);
    EXPECT_FALSE(base->cvarManagerRef);
    EXPECT_FALSE(base->gameWrapperRef);
    // The base versions of both hooks must run on an object with empty handles and leave the
    // manager handle empty.
    members.onLoad(base);
    members.onUnload(base);
    EXPECT_FALSE(base->cvarManagerRef);
}

TEST_F(PluginBaseClass, CopyConstructorSharesAndMoveConstructorTakes) {
    ModuleObject source(members), copy(members), moved(members);
    Base* from = filled(source, "manager", "game");
    members.copyConstruct(copy.built(), from);
    EXPECT_EQ(copy.get()->cvarManagerRef, from->cvarManagerRef);
    // Two owners: the source and the copy.
    EXPECT_EQ(from->cvarManagerRef.use_count(), 2);
    EXPECT_EQ(from->gameWrapperRef.use_count(), 2);

    members.moveConstruct(moved.built(), from);
    EXPECT_FALSE(from->cvarManagerRef);
    EXPECT_FALSE(from->gameWrapperRef);
    // Still two, now the copy and the moved-to object. The source's share changed hands, so
    // nothing was released.
    EXPECT_EQ(moved.get()->cvarManagerRef.use_count(), 2);
    EXPECT_TRUE(released.empty());
}

TEST_F(PluginBaseClass, CopyAssignmentSharesThenReleasesTheOldHandles) {
    ModuleObject target(members), source(members);
    Base* to = filled(target, "old manager", "old game");
    Base* from = filled(source, "manager", "game");
    EXPECT_EQ(members.copyAssign(to, from), to);
    // The target held the last reference to each old handle, so both deleters run during the
    // assignment, the manager's first.
    EXPECT_THAT(released, testing::ElementsAre("old manager", "old game"));
    EXPECT_EQ(to->cvarManagerRef, from->cvarManagerRef);
    EXPECT_EQ(from->gameWrapperRef.use_count(), 2);

    // Self-assignment must change nothing: the counts stay at 2 and the log keeps its two entries.
    EXPECT_EQ(members.copyAssign(to, to), to);
    EXPECT_EQ(to->cvarManagerRef.use_count(), 2);
    EXPECT_EQ(to->gameWrapperRef.use_count(), 2);
    EXPECT_EQ(released.size(), 2u);
}

TEST_F(PluginBaseClass, MoveAssignmentTakesThenReleasesTheOldHandles) {
    ModuleObject target(members), source(members);
    Base* to = filled(target, "old manager", "old game");
    Base* from = filled(source, "manager", "game");
    EXPECT_EQ(members.moveAssign(to, from), to);
    // The old handles must be gone as soon as the call returns. An implementation that merely
    // swapped would leave them in the source and fail here.
    EXPECT_THAT(released, testing::ElementsAre("old manager", "old game"));
    EXPECT_FALSE(from->cvarManagerRef);
    EXPECT_FALSE(from->gameWrapperRef);
    EXPECT_EQ(to->cvarManagerRef.use_count(), 1);
}

TEST_F(PluginBaseClass, DestructorReleasesTheGameHandleFirst) {
    {
        // The inner block makes the destructor run before the log is checked.
        ModuleObject object(members);
        filled(object, "manager", "game");
    }
    // The reverse of the order in which the assignments above release them, as members are
    // destroyed last to first.
    EXPECT_THAT(released, testing::ElementsAre("game", "manager"));
}

} // namespace
