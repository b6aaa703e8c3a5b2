/*
 * Declares the abstract interfaces through which the metric writer reads the program entities it
 * records: one for each kind of entity, plus a type and a type list. Each has only pure virtual
 * const queries and a defaulted virtual destructor. A caller derives from an interface, answers
 * every query, and passes the object by const reference to a record call such as
 * M_Metric::defineClass. The seven entity interfaces all give a location, name, scope and
 * isDependent flag. Some also add a type text, access, linkage, storage or signedness. Nothing
 * here holds state or fixes an order among the queries.
 */
#pragma once

#include "foundation/U_Location.h"
#include "foundation/U_String.h"

// How a caller of the metric writer describes the program entities a record is about. The
// writer only asks; the caller supplies the classes behind these interfaces.
//
// Scope codes of getScope: 0 file, 1 block, 2 class, 3 prototype, 4 template, 5 template
// parameter, 6 namespace. Names are the analyser's encoded identifiers, written as given.

class MI_Class {
public:
    // Virtual so that a concrete entity can be destroyed through a pointer to this interface.
    virtual ~MI_Class() = default;
    virtual U_Location getLocation() const = 0;
    virtual U_String getName() const = 0;
    virtual U_String getType() const = 0;
    // A plain int rather than MI_MetricInfo::ScopeType, though the codes are the same numbers as
    // that enumeration's.
    virtual int getScope() const = 0;
    virtual bool isAggregate() const = 0;
    virtual bool isPOD() const = 0;
    virtual bool isDependent() const = 0;
};

class MI_Enum {
public:
    virtual ~MI_Enum() = default;
    virtual U_Location getLocation() const = 0;
    virtual U_String getName() const = 0;
    virtual U_String getType() const = 0;
    virtual int getScope() const = 0;
    virtual bool isDependent() const = 0;
};

class MI_TypeDef {
public:
    virtual ~MI_TypeDef() = default;
    virtual U_Location getLocation() const = 0;
    virtual U_String getName() const = 0;
    virtual U_String getType() const = 0;
    virtual int getScope() const = 0;
    virtual bool isDependent() const = 0;
};

class MI_Enumerator {
public:
    virtual ~MI_Enumerator() = default;
    virtual U_Location getLocation() const = 0;
    virtual U_String getName() const = 0;
    virtual U_String getType() const = 0;
    virtual int getScope() const = 0;
    virtual bool isDependent() const = 0;
};

class MI_Object {
public:
    virtual ~MI_Object() = default;
    virtual U_Location getLocation() const = 0;
    virtual U_String getName() const = 0;
    virtual U_String getType() const = 0;
    virtual int getScope() const = 0;
    virtual bool hasStaticStorage() const = 0;
    virtual bool hasInternalLinkage() const = 0;
    virtual bool hasExternalLinkage() const = 0;
    virtual bool isFunctionParameter() const = 0;
    // Access comes as four separate answers, and the interface itself does not make them
    // exclusive.
    virtual bool isPublic() const = 0;
    virtual bool isProtected() const = 0;
    virtual bool isPrivate() const = 0;
    virtual bool hasImplicitAccess() const = 0;
    virtual bool isDependent() const = 0;
};

class MI_Bitfield {
public:
    virtual ~MI_Bitfield() = default;
    virtual U_Location getLocation() const = 0;
    virtual U_String getName() const = 0;
    // A bitfield is described by its signedness instead of a type text; this interface has no
    // getType.
    virtual bool isSigned() const = 0;
    virtual int getScope() const = 0;
    virtual bool hasStaticStorage() const = 0;
    virtual bool isPublic() const = 0;
    virtual bool isProtected() const = 0;
    virtual bool isPrivate() const = 0;
    virtual bool hasImplicitAccess() const = 0;
    virtual bool isDependent() const = 0;
};

class MI_Function {
public:
    virtual ~MI_Function() = default;
    // False for an object that stands for no function.
    virtual bool isValid() const = 0;
    virtual U_Location getLocation() const = 0;
    virtual U_String getName() const = 0;
    virtual U_String getType() const = 0;
    virtual int getScope() const = 0;
    virtual bool isVirtual() const = 0;
    virtual bool isPureVirtual() const = 0;
    virtual bool hasStaticStorage() const = 0;
    virtual bool hasInternalLinkage() const = 0;
    virtual bool isInline() const = 0;
    virtual bool isPublic() const = 0;
    virtual bool isProtected() const = 0;
    virtual bool isPrivate() const = 0;
    virtual bool hasImplicitAccess() const = 0;
    virtual bool isGetter() const = 0;
    virtual bool isSetter() const = 0;
    virtual bool isDependent() const = 0;
};

class MI_Type {
public:
    virtual ~MI_Type() = default;
    // One type's text, where MI_TypeList::getText joins several with a separator.
    virtual U_String getText() const = 0;
};

class MI_TypeList {
public:
    virtual ~MI_TypeList() = default;
    // Asked apart from getText, so an empty list can be told from one whose joined text is empty.
    virtual bool isEmpty() const = 0;
    // The texts of the types joined by the separator.
    virtual U_String getText(char const* separator) const = 0;
};
