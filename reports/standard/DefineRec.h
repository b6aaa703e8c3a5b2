#pragma once

#include <vector>

class P_Define;
class P_Symbol;

// Lists of the model's definitions of one kind, sorted by qualified name.
class DefineRec {
public:
    DefineRec() = delete;

    // What the selection rules look at of a define.
    struct Kind {
        bool definition = false;
        bool variable = false;
        bool function = false;
        bool klass = false;
        bool parameter = false;
        bool implicit = false;
        bool templateOrSpecialisation = false;
    };
    using Rule = bool (*)(Kind const&);

    static bool acceptAll(Kind const& kind);
    static bool acceptVariable(Kind const& kind);
    static bool acceptFunction(Kind const& kind);
    static bool acceptFunctionOrClass(Kind const& kind);
    static bool acceptClass(Kind const& kind);

    static void getAllDefines(std::vector<P_Define*>& defines);
    static void getVarDefines(std::vector<P_Define*>& defines);
    static void getFuncDefines(std::vector<P_Define*>& defines);
    static void getFuncClassDefines(std::vector<P_Define*>& defines);
    static void getClassDefines(std::vector<P_Define*>& defines);
    static P_Symbol* getSymFromHan(P_Define* define);

    // Appends the current define of every symbol that the rule accepts, then sorts the whole
    // list by qualified name, stably.
    static void getDefines(std::vector<P_Define*>& defines, Rule rule);
};

// The define list of the Code Review report: its function and class definitions.
class CollectDefines {
public:
    CollectDefines() = delete;

    static void collectDefs(std::vector<P_Define*>& defines);
};
