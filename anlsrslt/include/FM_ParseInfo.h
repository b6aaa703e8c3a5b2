#pragma once

#include <memory>
#include <utility>

#include "M_Diagnostic.h"
#include "M_MessageTextInfo.h"

// The facts of one diagnostic that a format string can ask for, and the settings the format
// makes while it is evaluated.
class FM_ParseInfo {
public:
    enum WrapKind : int { wkNone = 0, wkHard = 1, wkWord = 2, wkCut = 3 };

    FM_ParseInfo(int subLevel, U_BPtr<M_Diagnostic> const& diagnostic, U_Location const& previous);

    WrapKind getWrapKind() const { return m_wrapKind; }
    void setWrapKind(WrapKind const& kind) { m_wrapKind = kind; }
    int getWrapSize() const { return m_wrapSize; }
    void setWrapSize(int size) { m_wrapSize = size; }
    U_String const& getWrapText() const { return m_wrapText ? *m_wrapText : noWrapText(); }
    void setWrapText(U_String text)
    {
        m_wrapText = std::make_shared<U_String const>(std::move(text));
    }
    bool getUpdateLocation() { return m_updateLocation; }
    void setUpdateLocation(bool update) { m_updateLocation = update; }
    bool getResetLocation() { return m_resetLocation; }
    void setResetLocation(bool reset) { m_resetLocation = reset; }
    int const& getSubLevel() const { return m_subLevel; }

    int getMsgNo() const;
    bool isHardError() const;
    M_MessageTextInfo const& getMsgInfo() const;
    U_String getText() const;
    U_String getVerbose() const;
    int getMsgLevel() const;

    // The location facts of a diagnostic without a location are empty texts and 0.
    U_String getAbsFile() const;
    U_String getRelFile() const;
    U_String getBasename() const;
    int getLine() const;
    int getCol() const;
    int getZCol() const;

    bool isLocationDifferent() const;
    bool isLocationFileDifferent() const;
    bool isLocationFileAndLineDifferent() const;

private:
    U_Location const& location() const { return m_diagnostic->m_location; }
    bool hasPrevious() const;
    static U_String const& noWrapText();

    int m_subLevel;
    U_BPtr<M_Diagnostic> m_diagnostic;
    U_Location m_prevLocation;
    WrapKind m_wrapKind = wkNone;
    int m_wrapSize = 0;
    // The evaluator copies this object for every conditional, and a format may give a long
    // continuation text before many of them: the copies share the text, which a setting replaces
    // rather than changes, so a copy's setting still leaves the original's text alone.
    std::shared_ptr<U_String const> m_wrapText;
    bool m_updateLocation = false;
    bool m_resetLocation = false;
};
