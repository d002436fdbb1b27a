// The token alone: made at random, refused when short, stored only as a
// salted hash, and compared so that no part of it decides alone.

#include "remote/Token.h"

#include <QCryptographicHash>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using remote::TokenCheck;

// Each of a thousand tokens must decode from URL-safe base64 to 16 bytes, which is 128 bits, and
// must also pass TokenFault, the check a typed token faces.
TEST(Token, AMadeTokenHoldsAHundredAndTwentyEightRandomBits)
{
    QSet<QString> made;
    for (int i = 0; i < 1000; ++i) {
        const QString token = remote::NewToken();
        const QByteArray bits = QByteArray::fromBase64(token.toLatin1(), QByteArray::Base64UrlEncoding);
        EXPECT_EQ(bits.size(), 16) << token.toStdString();
        EXPECT_TRUE(remote::TokenFault(token).isEmpty()) << token.toStdString();
        made.insert(token);
    }
    // The set keeps one copy of each value, so a size of 1000 means no two tokens made were equal.
    EXPECT_EQ(made.size(), 1000);
}

TEST(Token, ATypedTokenOfFewerThanSixteenPrintableCharactersIsRefused)
{
    struct Case {
        QString token;
        bool fit;
    };
    // Empty means no token and fits. Fifteen letters are refused and sixteen fit. A blank or a
    // newline is refused even past sixteen, and so are sixteen CJK characters, so length alone
    // does not decide.
    const std::vector<Case> cases{
        {"", true},  // none
        {"a", false},
        {"abcdefghijklmno", false},
        {"abcdefghijklmnop", true},
        {"abcdefgh ijklmnop", false},
        {"abcdefghijklmnop\n", false},
        {QString::fromUtf8("令牌令牌令牌令牌令牌令牌令牌令牌"), false},
        {QString(64, 'x'), true},
    };
    for (const Case& c : cases) EXPECT_EQ(remote::TokenFault(c.token).isEmpty(), c.fit) << c.token.toStdString();
}

TEST(Token, TheStoredFormIsASaltedHashThatFitsItsColumn)
{
    const std::string token = "correct-horse-battery";
    const std::string first = remote::HashToken(token);
    const std::string second = remote::HashToken(token);
    // Equal results for one token would mean the salt did not change between calls.
    EXPECT_NE(first, second);  // salted
    for (const std::string& stored : {first, second}) {
        EXPECT_TRUE(remote::IsTokenHash(stored));
        EXPECT_LE(stored.size(), 64u);
        EXPECT_EQ(stored.find("horse"), std::string::npos);
        EXPECT_TRUE(TokenCheck(stored).Accepts(token));
        // A change only in the case of the last character is refused.
        EXPECT_FALSE(TokenCheck(stored).Accepts("correct-horse-batterY"));
        EXPECT_FALSE(TokenCheck(stored).Accepts(""));
    }
    // A token in clear, as an earlier version stored it, still works.
    EXPECT_TRUE(TokenCheck(token).Accepts(token));
    // A stored value not in hash form is matched against the whole token, so a prefix of it is
    // refused.
    EXPECT_FALSE(TokenCheck(token).Accepts("correct-horse"));
    EXPECT_FALSE(TokenCheck().IsSet());
    EXPECT_FALSE(TokenCheck().Accepts(""));
    // A damaged hash wants a token and takes none.
    EXPECT_TRUE(TokenCheck("h1$damaged").IsSet());
    // The h1$ start makes this count as set, yet it refuses even the text after the mark.
    EXPECT_FALSE(TokenCheck("h1$damaged").Accepts("damaged"));
}

TEST(Token, EveryByteOfTheHashCounts)
{
    struct Case {
        QByteArray a;
        QByteArray b;
        bool same;
    };
    const std::vector<Case> cases{
        {"abcd", "abcd", true}, {"xbcd", "abcd", false}, {"abxd", "abcd", false},
        {"abcx", "abcd", false}, {"abc", "abcd", false}, {"", "", true},
    };
    // The pairs differ at the first byte, a middle byte, the last byte and in length; two empty
    // arrays count as the same.
    for (const Case& c : cases) EXPECT_EQ(remote::SameBytes(c.a, c.b), c.same) << c.a.toStdString();

    // Wrong tokens whose salted hash ends, or begins, with the right one's byte.
    const QByteArray salt("twelve-bytes");
    const auto digest = [&](const std::string& token) {
        return QCryptographicHash::hash(salt + QByteArray::fromStdString(token), QCryptographicHash::Sha256);
    };
    const std::string right = "correct-horse-battery";
    // Laid out as h1$, the salt in base64, $, then base64 of SHA-256 over salt followed by token.
    // The ASSERT below shows TokenCheck reads this layout, so the guesses meet a real stored form.
    const std::string stored = "h1$" + salt.toBase64().toStdString() + "$" + digest(right).toBase64().toStdString();
    ASSERT_TRUE(TokenCheck(stored).Accepts(right));
    std::string sameLast;
    std::string sameFirst;
    // Tries guess-0, guess-1 and onward until one digest shares its last byte with the right one's
    // and another shares its first; a given byte matches about once in 256 tries.
    for (int i = 0; sameLast.empty() || sameFirst.empty(); ++i) {
        const std::string guess = "guess-" + std::to_string(i);
        if (digest(guess).back() == digest(right).back()) sameLast = guess;
        if (digest(guess).front() == digest(right).front()) sameFirst = guess;
    }
    // A comparison that decided by the first or last byte alone would let one of these through.
    EXPECT_FALSE(TokenCheck(stored).Accepts(sameLast));
    EXPECT_FALSE(TokenCheck(stored).Accepts(sameFirst));
}

}  // namespace
