/*
 * Streams a device through one decoder, 1024 bytes at a time, and hands each non-empty piece of
 * text to the caller.
 */
#include "i18n/DecodedFile.h"

#include <QIODevice>
#include <QString>
#include <QTextCodec>

#include <memory>

namespace {

constexpr qint64 blockBytes = 1024;

}  // namespace

bool Read_Decoded(QIODevice& file, QTextCodec* codec,
                  std::function<bool(QString const&)> const& take)
{
    // One decoder serves the whole file, so a character split between two blocks comes out whole.
    std::unique_ptr<QTextDecoder> const decoder(codec->makeDecoder());
    char block[blockBytes];
    for (;;) {
        qint64 const count = file.read(block, blockBytes);
        if (count < 0)
            return false;
        if (count == 0)
            break;
        QString const text = decoder->toUnicode(block, static_cast<int>(count));
        if (!text.isEmpty() && !take(text))
            return false;
    }
    if (decoder->needsMoreData())
        return take(QString(QChar::ReplacementCharacter));
    return true;
}
