// ComObject, ComPtr and Guarded on a small class with two interfaces, one
// of which it withholds while asked to.
#include <gtest/gtest.h>

#include <stdexcept>

#include "com/com_guard.h"
#include "com/com_object.h"
#include "com/com_ptr.h"

namespace {

// Three ids that differ only in their last byte; IID_IOther is in no table, so it tests the
// E_NOINTERFACE path.
constexpr IID IID_IBase = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 1}};
constexpr IID IID_IDerived = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 2}};
constexpr IID IID_IOther = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 3}};

struct IBase : IUnknown {
    virtual int Value() = 0;

protected:
    ~IBase() = default;
};

struct IDerived : IBase {
protected:
    ~IDerived() = default;
};

// Counted implements IDerived, and its table lists both IBase and IDerived; built with
// answersDerived false, it withholds only IDerived through Offers.
class Counted final : public ComObject<Counted, IDerived> {
public:
    static constexpr const IID* kInterfaces[] = {&IID_IBase, &IID_IDerived};

    explicit Counted(bool* deleted, bool answersDerived = true) : deleted_(deleted), answersDerived_(answersDerived) {}
    bool Offers(REFIID riid) const { return answersDerived_ || !IsEqualIID(riid, IID_IDerived); }
    int STDMETHODCALLTYPE Value() override { return 42; }

private:
    friend ComObject;
    // Sets the caller's flag, so the tests can see the moment the last Release deletes the object.
    ~Counted() { *deleted_ = true; }

    bool* deleted_;
    bool answersDerived_;
};

TEST(ComObjectTest, AnswersItsTableWithOnePointerAndCountsItsReferences)
{
    bool deleted = false;
    auto* object = new Counted(&deleted);
    void* answers[3] = {};
    EXPECT_EQ(object->QueryInterface(IID_IUnknown, &answers[0]), S_OK);
    EXPECT_EQ(object->QueryInterface(IID_IBase, &answers[1]), S_OK);
    EXPECT_EQ(object->QueryInterface(IID_IDerived, &answers[2]), S_OK);
    // Every answer, IUnknown included, is the same IDerived pointer, since QueryInterface casts to
    // the one Interface.
    for (void* answer : answers) EXPECT_EQ(answer, static_cast<IDerived*>(object));
    // The count starts at one, and each of the three successful queries adds one: 1 + 3 = 4.
    EXPECT_EQ(object->References(), 4);

    void* none = object;
    // A failed query still writes null to the out pointer, so none is preset non-null to show it.
    EXPECT_EQ(object->QueryInterface(IID_IOther, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IBase, nullptr), E_POINTER);
    EXPECT_EQ(object->AddRef(), 5u);
    // AddRef made five, and four releases walk down to one without deleting.
    for (ULONG left : {4u, 3u, 2u, 1u}) EXPECT_EQ(object->Release(), left);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_TRUE(deleted);
}

TEST(ComObjectTest, AnIdItWithholdsIsNoInterface)
{
    bool deleted = false;
    auto* object = new Counted(&deleted, false);
    void* answer = object;
    // IDerived is in the table, but Offers refuses it, so the call answers as if the id were not
    // listed.
    EXPECT_EQ(object->QueryInterface(IID_IDerived, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IBase, &answer), S_OK);
    // The IBase query added a reference, so two releases are needed: 2 to 1, then 1 to 0.
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_TRUE(deleted);
}

TEST(ComPtrTest, HoldsOneReferenceThroughCopiesMovesAndQueries)
{
    bool deleted = false;
    auto* object = new Counted(&deleted);
    {
        ComPtr<Counted> owner;
        // Attach adds no reference, so the count stays at the constructor's 1.
        owner.Attach(object);  // takes over the first reference
        EXPECT_EQ(object->References(), 1);
        ComPtr<Counted> copy = owner;
        EXPECT_EQ(object->References(), 2);
        ComPtr<Counted> moved = std::move(copy);
        EXPECT_FALSE(copy);
        // The move hands the reference over, which leaves copy empty and the count unchanged at 2.
        EXPECT_EQ(object->References(), 2);

        ComPtr<IBase> base;
        EXPECT_EQ(base.QueryFrom(owner.Get(), IID_IBase), S_OK);
        EXPECT_EQ(base->Value(), 42);
        EXPECT_EQ(object->References(), 3);
        EXPECT_EQ(base.QueryFrom(owner.Get(), IID_IOther), E_NOINTERFACE);
        EXPECT_FALSE(base);
        // QueryFrom resets base before it asks, so even a failed query releases base's earlier
        // reference and the count falls to 2.
        EXPECT_EQ(base.QueryFrom(nullptr, IID_IBase), E_POINTER);
        EXPECT_EQ(object->References(), 2);

        ComPtr<IDerived> derived;
        ASSERT_EQ(owner->QueryInterface(IID_IDerived, derived.Put()), S_OK);
        ComPtr<IBase> widened = std::move(derived);  // takes the reference over
        EXPECT_EQ(object->References(), 3);
        const ComPtr<Counted>& same = moved;
        moved = same;  // assigning itself keeps the reference
        EXPECT_EQ(object->References(), 3);
        moved.Reset();
        EXPECT_EQ(object->References(), 2);
        EXPECT_FALSE(deleted);
    }
    // Leaving the scope destroys owner and widened, which releases the last two references.
    EXPECT_TRUE(deleted);
}

TEST(ComGuardTest, ExceptionsBecomeFailures)
{
    // A body that does not throw has its own HRESULT passed through unchanged.
    EXPECT_EQ(Guarded([] { return S_FALSE; }), S_FALSE);
    EXPECT_EQ(Guarded([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
    EXPECT_EQ(Guarded([]() -> HRESULT { throw std::runtime_error("no"); }), E_FAIL);
}

}  // namespace
