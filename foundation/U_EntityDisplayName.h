#pragma once

#include "foundation/U_BPtr.h"
#include "foundation/U_String.h"

// The text by which a program entity is shown in messages, in its plain, qualified and alias
// forms.
class U_EntityDisplayName : public U_Ref {
public:
    ~U_EntityDisplayName() override = 0;

    virtual U_String getName() const = 0;
    virtual U_String getQualName() const = 0;
    virtual U_String getAliasName() const = 0;
    virtual U_String getQualAliasName() const = 0;
    virtual U_String getOtherName() const = 0;
};

// A display name that gives the one text in every form.
U_BPtr<U_EntityDisplayName> U_getObjectDisplayName(U_String const& name);
