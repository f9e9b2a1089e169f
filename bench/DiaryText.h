#pragma once

#include <QString>
#include <QStringList>

#include <random>

// Diary text for the page benchmarks: Japanese sentences in lines of varying length with CR LF
// ends and now and then an empty line, the same for the same seed. Sizes count the text's
// characters at two bytes each, as the program holds them and as code page 932 stores them.
inline QString diaryText(qsizetype bytes, unsigned seed = 20021105)
{
    static const QStringList phrases = {
        QStringLiteral("今日は朝から雨が降っていた。"),
        QStringLiteral("駅まで歩いて、いつもの電車に乗った。"),
        QStringLiteral("昼休みに公園で弁当を食べた。"),
        QStringLiteral("夕方、ぽるかの予定を確認した。"),
        QStringLiteral("友達から手紙が届いて、とても嬉しかった。"),
        QStringLiteral("ホームページを少し更新した。"),
        QStringLiteral("夜は早めに寝ることにする。"),
        QStringLiteral("ｶﾀｶﾅの看板が目に付いた。"),
        QStringLiteral("気温は12℃、風が冷たい。"),
        QStringLiteral("<b>大事</b>：明日は10時に集合。"),
    };
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> phrase(0, int(phrases.size()) - 1);
    std::uniform_int_distribution<int> perLine(0, 4);

    const qsizetype chars = bytes / 2;
    QString text;
    text.reserve(chars + 64);
    while (text.size() < chars) {
        for (int n = perLine(random); n > 0; --n)
            text += phrases[phrase(random)];
        text += u"\r\n";
    }
    text.truncate(chars);
    return text;
}
