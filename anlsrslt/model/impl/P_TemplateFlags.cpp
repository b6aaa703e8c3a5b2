/*
 * Classifies a define as a template, a specialisation or a member of either from its qualified
 * name, its type and its dependent flag, and caches the result in the define.
 */
#include "P_TemplateFlags.h"

#include "P_Define.h"
#include "postanalysis/IdentifierFields.h"

unsigned int P_Define::getTemplateFlags(char const* name, char const* type, unsigned int flags)
{
    U_String const nameText(name ? name : "");
    U_String const typeText(type ? type : "");
    bool const dependent = (flags & flgDependent) != 0;
    // The define has template arguments of its own: with the dependent flag it is a template, and
    // without it a specialisation.
    if (!IdentifierFields::getTemplateParams(nameText, typeText).empty()) {
        return dependent ? TemplateFlagTemplate : TemplateFlagSpecialisation;
    }
    // A dependent define without arguments of its own is a member of a template, whatever
    // its scope holds.
    if (dependent) {
        return TemplateFlagTemplateMember;
    }
    return IdentifierFields::isTemplateScope(nameText, typeText) ? TemplateFlagSpecialisationMember
                                                                 : TemplateFlagNone;
}

bool P_isTemplateOrSpecialisation(P_Define* define, bool members)
{
    // TemplateFlagUnset marks a define not yet classified, so each define is classified once.
    if (define->m_templateKind == TemplateFlagUnset) {
        define->m_templateKind = static_cast<unsigned char>(
            P_Define::getTemplateFlags(define->m_qualName, define->m_type, define->m_flags));
    }
    if (define->m_templateKind & (TemplateFlagTemplate | TemplateFlagSpecialisation)) {
        return true;
    }
    // Members count only when asked for, as in the one-argument overload below.
    return members && (define->m_templateKind &
                       (TemplateFlagTemplateMember | TemplateFlagSpecialisationMember));
}

bool P_isTemplateOrSpecialisation(P_Define* define)
{
    return P_isTemplateOrSpecialisation(define, true);
}
