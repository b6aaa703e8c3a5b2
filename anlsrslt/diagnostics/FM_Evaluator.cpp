/*
 * Turns the token list from the format-string lexer into the text of one diagnostic. It reads the
 * diagnostic's values from an FM_ParseInfo and stores wrap and location settings back into it.
 * FM_parseTokens starts parseSequence, which appends item text token by token and hands each
 * conditional block to FM_parseConditional; that function evaluates the condition and calls
 * parseSequence again for each branch. Every function moves the shared cursor past what it
 * consumes, and raises FM_ParseException with the remaining tokens when a token is out of place.
 * One FM_RepeatBudget per evaluation caps the text that repetitions and caret padding add.
 */
#include "FM_Evaluator.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "foundation/U_Conversions.h"

namespace {

[[noreturn]] void failUnexpectedEnd()
{
    throw FM_ParseException("Unexpected end");
}

// The message lists every token from the one at fault to the end, separated by spaces, as
// FM_getTokensAsStr renders them.
[[noreturn]] void failTokens(FM_TokenCursor const& from, FM_TokenCursor const& end)
{
    throw FM_ParseException(FM_getTokensAsStr(from, end));
}

U_String number(int value)
{
    return std::to_string(value);
}

// Written plainly whatever locale the process runs in.
U_String zeroFilled(int value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // The width is only a minimum: 7 becomes "0007", while 12345 keeps all five digits.
    out << std::setw(4) << std::setfill('0') << value;
    return out.str();
}

// The caret under the column. A sub-message only gets one under the line of the previous
// message; writing it makes this location the previous one.
U_String caretLine(FM_ParseInfo& info, FM_RepeatBudget& budget)
{
    // A column of 0, which getCol gives for an unset location, leaves nothing to point at.
    int const column = info.getCol();
    if (column == 0)
        return U_String();
    if (info.getSubLevel() != 0 && info.isLocationFileAndLineDifferent())
        return U_String();
    info.setUpdateLocation(true);
    // Column 5 gives four blanks and then "^\n". The blanks count against the same budget as
    // repeated text, so a huge column raises instead of building a huge line.
    size_t const blanks = column > 1 ? static_cast<size_t>(column) - 1 : 0;
    budget.take(blanks, 1);
    return U_String(blanks, ' ') + "^\n";
}

// The text of one item token; a token that is no item raises with the tokens from it on.
U_String itemText(FM_TokenCursor const& cursor, FM_TokenCursor const& end, FM_ParseInfo& info,
                  FM_RepeatBudget& budget)
{
    // Kinds that only make sense inside a condition, such as fmHardError or fmHasVerbose, and
    // structural tokens such as fmOpen are not items and reach the default branch. The three
    // "differs" kinds print as the letters F, L and C.
    FM_LexToken const& token = **cursor;
    switch (token.getKind()) {
        case fmLevel:
            return number(info.getMsgLevel());
        case fmMsgNo:
            return number(info.getMsgNo());
        case fmMsgNoZeroFilled:
            return zeroFilled(info.getMsgNo());
        case fmRelFile:
            return info.getRelFile();
        case fmAbsFile:
            return info.getAbsFile();
        case fmBasename:
            return info.getBasename();
        case fmFileDiffers:
            return U_String(1, 'F');
        case fmLine:
            return number(info.getLine());
        case fmLineDiffers:
            return U_String(1, 'L');
        case fmColumn:
            return number(info.getCol());
        case fmZeroColumn:
            return number(info.getZCol());
        case fmLocationDiffers:
            return U_String(1, 'C');
        case fmCaret:
            return caretLine(info, budget);
        case fmText:
            return info.getText();
        case fmVerbose:
            return info.getVerbose();
        case fmSubLevel:
            return number(info.getSubLevel());
        case fmWrapText:
            return info.getWrapText();
        case fmAlpha:
            return static_cast<FM_LexAlphaToken const&>(token).getValue();
        case fmNumber:
            return number(static_cast<FM_LexNumToken const&>(token).getValue());
        default:
            failTokens(cursor, end);
    }
}

U_String FM_parseItem(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info,
                      FM_RepeatBudget& budget)
{
    if (cursor == end)
        failUnexpectedEnd();
    U_String text = itemText(cursor, end, info, budget);
    // The cursor moves only after the text is built, so on a raise it still points at the faulty
    // token.
    ++cursor;
    return text;
}

// An empty text counts 0, one that starts with anything but a digit -1, any other its
// leading digits.
int textValue(U_String const& text)
{
    if (text.empty())
        return 0;
    if (text[0] < '0' || text[0] > '9')
        return -1;
    return _LC_cast_class<int, U_String>::lexical_cast(text);
}

int FM_parseOperand(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info,
                    FM_RepeatBudget& budget)
{
    if (cursor == end)
        failUnexpectedEnd();
    // Each operand yields an int: counters as they are, yes-or-no questions as 1 or 0. In a
    // condition the wrap letters carry no size and ask whether that wrap kind is the current one.
    // A literal such as the "3" in "%?n>3%" arrives as alpha text and is read by textValue.
    FM_LexToken const& token = **cursor;
    int value = 0;
    switch (token.getKind()) {
        case fmAlpha:
            // FM_parseItem already advances the cursor, so this case returns before the shared
            // advance at the end.
            return textValue(FM_parseItem(cursor, end, info, budget));
        case fmLevel:
            value = info.getMsgLevel();
            break;
        case fmMsgNo:
            value = info.getMsgNo();
            break;
        case fmFileDiffers:
            value = info.isLocationFileDifferent();
            break;
        case fmLine:
            value = info.getLine();
            break;
        case fmLineDiffers:
            value = info.isLocationFileAndLineDifferent();
            break;
        case fmColumn:
            value = info.getCol();
            break;
        case fmZeroColumn:
            value = info.getZCol();
            break;
        case fmLocationDiffers:
            value = info.isLocationDifferent();
            break;
        case fmHasVerbose:
            value = !info.getVerbose().empty();
            break;
        case fmHardError:
            value = info.isHardError();
            break;
        case fmSubLevel:
            value = info.getSubLevel();
            break;
        case fmWrapHard:
            value = info.getWrapKind() == FM_ParseInfo::wkHard;
            break;
        case fmWrapWord:
            value = info.getWrapKind() == FM_ParseInfo::wkWord;
            break;
        case fmWrapCut:
            value = info.getWrapKind() == FM_ParseInfo::wkCut;
            break;
        case fmNumber:
            value = static_cast<FM_LexNumToken const&>(token).getValue();
            break;
        default:
            failTokens(cursor, end);
    }
    ++cursor;
    return value;
}

bool compare(int kind, int a, int b)
{
    // The default branch is reached only for fmNotEqual, since parseCondition raises on any other
    // kind before calling this.
    switch (kind) {
        case fmLessEqual:
            return a <= b;
        case fmLess:
            return a < b;
        case fmGreaterEqual:
            return a >= b;
        case fmGreater:
            return a > b;
        case fmEqual:
            return a == b;
        default:
            return a != b;
    }
}

bool isComparison(int kind)
{
    // Relies on the comparison kinds forming one consecutive range of kind numbers.
    return kind >= fmLessEqual && kind <= fmNotEqual;
}

U_String parseSequence(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info,
                       FM_RepeatBudget& budget, int depth);

bool parseCondition(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info,
                    FM_RepeatBudget& budget)
{
    // A condition is either one operand ended by fmEndCondition, true when nonzero, or two
    // operands joined by a comparison. For example, "%?n>3%" lexes to fmMsgNo, fmGreater and alpha
    // "3", so message 12 makes it true.
    int const a = FM_parseOperand(cursor, end, info, budget);
    if (cursor == end)
        failUnexpectedEnd();
    int const kind = (*cursor)->getKind();
    ++cursor;
    if (kind == fmEndCondition)
        return a != 0;
    FM_TokenCursor const second = cursor;
    // The second operand is read before the operator is checked, so an unknown operator is
    // reported from the second operand on.
    int const b = FM_parseOperand(cursor, end, info, budget);
    if (!isComparison(kind))
        failTokens(second, end);
    return compare(kind, a, b);
}

// Both branches are evaluated so that an error anywhere is reported; the branch not taken
// works on a copy whose settings are dropped.
U_String FM_parseConditional(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info,
                             FM_RepeatBudget& budget, int depth)
{
    // depth is 1 for an outermost conditional, since parseSequence starts at 0 and adds one per
    // level.
    if (depth > FM_MAX_CONDITIONAL_DEPTH)
        throw FM_ParseException("Conditionals nested deeper than " +
                                number(FM_MAX_CONDITIONAL_DEPTH));
    FM_TokenCursor const conditionStart = cursor;
    bool const holds = parseCondition(cursor, end, info, budget);
    // The condition must be followed directly by fmOpen; otherwise the error shows the tokens from
    // the start of the condition.
    if (cursor == end || (*cursor)->getKind() != fmOpen)
        failTokens(conditionStart, end);
    ++cursor;
    // The copy is taken before either branch runs, so both branches start from the settings as
    // they were before the conditional. The budget is shared, so repetitions in the branch not
    // taken still count against the cap.
    FM_ParseInfo copy(info);
    U_String result;
    U_String const first = parseSequence(cursor, end, holds ? info : copy, budget, depth);
    if (holds)
        result = first;
    if (cursor == end)
        failUnexpectedEnd();
    if ((*cursor)->getKind() == fmElse) {
        ++cursor;
        U_String const second = parseSequence(cursor, end, holds ? copy : info, budget, depth);
        if (!holds)
            result = second;
        if (cursor == end)
            failUnexpectedEnd();
    }
    // Steps over the token that ended the last branch.
    ++cursor;
    return result;
}

U_String parseSequence(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info,
                       FM_RepeatBudget& budget, int depth)
{
    U_String text;
    // Stops at fmElse or fmClose without consuming it and leaves it to FM_parseConditional. At the
    // top level the cursor is then left on that token.
    while (cursor != end) {
        int const kind = (*cursor)->getKind();
        switch (kind) {
            case fmCondition:
                ++cursor;
                text += FM_parseConditional(cursor, end, info, budget, depth + 1);
                break;
            case fmElse:
            case fmClose:
                return text;
            case fmWrapHard:
            case fmWrapWord:
            case fmWrapCut:
                // Outside conditions the lexer places a number token after a wrap letter, and the
                // next operand becomes the wrap size.
                info.setWrapKind(kind == fmWrapHard ? FM_ParseInfo::wkHard
                                                    : (kind == fmWrapWord ? FM_ParseInfo::wkWord
                                                                          : FM_ParseInfo::wkCut));
                ++cursor;
                info.setWrapSize(FM_parseOperand(cursor, end, info, budget));
                break;
            case fmWrapText:
                ++cursor;
                // The next token, such as the alpha text lexed from "%i(ab)", becomes the wrap
                // text.
                info.setWrapText(FM_parseItem(cursor, end, info, budget));
                break;
            case fmUpdateLocation:
                info.setUpdateLocation(true);
                ++cursor;
                break;
            case fmResetLocation:
                info.setResetLocation(true);
                ++cursor;
                break;
            case fmRepeat: {
                ++cursor;
                int const count = FM_parseOperand(cursor, end, info, budget);
                U_String const item = FM_parseItem(cursor, end, info, budget);
                // A count of 3 with item "ab" takes 6 from the budget and appends "ababab"; a
                // count of zero or below takes nothing and appends nothing. The budget is charged
                // before anything is appended, so an oversized repetition raises without building
                // its text.
                budget.take(item.size(), count);
                // An empty item adds nothing however large the count, so the count is not walked.
                if (!item.empty())
                    for (int i = 0; i < count; ++i)
                        text += item;
                break;
            }
            default:
                text += FM_parseItem(cursor, end, info, budget);
        }
    }
    return text;
}

}  // namespace

void FM_RepeatBudget::take(size_t length, int count)
{
    if (length == 0 || count <= 0)
        return;
    // Dividing rather than multiplying keeps length times count from overflowing. With 10
    // characters left and a count of 3, a length of 3 (9 characters) fits, while 4 raises. The
    // subtraction stays non-negative as long as m_used has only grown by amounts this check
    // allowed.
    if (length > (FM_MAX_REPEATED_LENGTH - m_used) / static_cast<size_t>(count))
        throw FM_ParseException("Repeated text longer than " +
                                std::to_string(FM_MAX_REPEATED_LENGTH) + " characters");
    m_used += length * static_cast<size_t>(count);
}

U_String FM_parseTokens(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info)
{
    // A fresh budget per call makes the cap apply to one format evaluation.
    FM_RepeatBudget budget;
    return parseSequence(cursor, end, info, budget, 0);
}
