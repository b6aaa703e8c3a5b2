#pragma once

class P_Define;

// How a define stands to templates, as P_Define::getTemplateFlags classifies it: distinct bits,
// so that callers test them with masks.
enum TemplateFlag : unsigned char {
    TemplateFlagUnset = 1,
    TemplateFlagNone = 2,
    TemplateFlagTemplate = 4,
    TemplateFlagTemplateMember = 8,
    TemplateFlagSpecialisation = 16,
    TemplateFlagSpecialisationMember = 32,
};

// Template or specialisation; with members true also a member of either. Classifies the define
// on first use and keeps the answer in it.
bool P_isTemplateOrSpecialisation(P_Define* define, bool members);
bool P_isTemplateOrSpecialisation(P_Define* define);
