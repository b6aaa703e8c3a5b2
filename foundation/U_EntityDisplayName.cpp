/*
 * Defines the destructor of the abstract display name, and a display name that answers every form
 * with one stored text, handed out through the counted pointer.
 */
#include "foundation/U_EntityDisplayName.h"

// A pure virtual destructor still needs a body, because every derived destructor calls it.
U_EntityDisplayName::~U_EntityDisplayName() = default;

namespace {

class ObjectDisplayName : public U_EntityDisplayName {
public:
    explicit ObjectDisplayName(U_String const& name) : m_name(name) {}

    U_String getName() const override { return m_name; }
    // Each other form forwards to getName, so all five give the same text.
    U_String getQualName() const override { return getName(); }
    U_String getAliasName() const override { return getName(); }
    U_String getQualAliasName() const override { return getName(); }
    U_String getOtherName() const override { return getName(); }

private:
    U_String m_name;
};

}  // namespace

U_BPtr<U_EntityDisplayName> U_getObjectDisplayName(U_String const& name)
{
    // The pointer's constructor counts the new object, so the object is deleted when the last
    // pointer to it lets it go.
    return U_BPtr<U_EntityDisplayName>(new ObjectDisplayName(name));
}
