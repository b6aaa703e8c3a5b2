#pragma once

#include <functional>

class QIODevice;
class QString;
class QTextCodec;

// Reads a whole file in the codec it is declared to be in, handing the text over in pieces of
// at most 1024 characters. Its first bytes never choose another codec: an EUC-JP or Shift_JIS
// file may well begin with the bytes of a Unicode byte-order mark. A character cut off by the
// end of the file comes out as U+FFFD, as it does in a string conversion, instead of vanishing.
// `take` answers false to stop the reading. False when the file could not be read whole or
// `take` stopped it.
bool Read_Decoded(QIODevice& file, QTextCodec* codec,
                  std::function<bool(QString const&)> const& take);
