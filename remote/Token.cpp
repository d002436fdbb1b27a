/*
 * Makes, checks and stores remote-control tokens with Qt's SHA-256 and the system random
 * generator. NewToken and every salt draw from RandomBytes. HashToken turns a token into the
 * tagged salt-and-digest text the settings keep. TokenCheck rebuilds salt and digest from that
 * text, or hashes a token given in clear under a fresh salt, so that Accepts can digest a
 * presented token the same way and compare it with SameBytes.
 */
#include "Token.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

namespace remote {
namespace {

constexpr std::string_view kHashTag = "h1$";
constexpr int kSaltBytes = 12;

QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, '\0');
    // The system generator: the kernel's, fit for secrets.
    for (char& byte : bytes) byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes;
}

QByteArray Digest(const QByteArray& salt, std::string_view token)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(QByteArrayView(token.data(), static_cast<qsizetype>(token.size())));
    return hash.result();
}

}  // namespace

QString NewToken()
{
    // 16 bytes make 24 base64 characters, of which the last two are padding; with them omitted, 22
    // letters, digits, '-' or '_' remain, enough to pass TokenFault.
    return QString::fromLatin1(
        RandomBytes(16).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString TokenFault(const QString& token)
{
    // Empty means no token at all, which is no fault.
    if (token.isEmpty()) return {};
    for (const QChar c : token) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) return QCoreApplication::translate("RemoteDialog", "令牌不能包含空格");
        // Control characters, DEL and every non-ASCII character get one reason; blank and tab were
        // caught just before, so they get the blank reason instead.
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return QCoreApplication::translate("RemoteDialog", "令牌只能包含英文字母、数字和符号,不能包含空格");
    }
    // The length is checked only after the characters, so a short token with a blank reports the
    // blank.
    if (token.size() < kMinTokenChars) return QCoreApplication::translate("RemoteDialog", "令牌至少需要 %1 个字符").arg(kMinTokenChars);
    return {};
}

std::string HashToken(std::string_view token)
{
    const QByteArray salt = RandomBytes(kSaltBytes);
    // 3 characters of tag, 16 of base64 salt, 1 '$' and 44 for the 32-byte digest make 64.
    return std::string(kHashTag) + salt.toBase64().toStdString() + "$" + Digest(salt, token).toBase64().toStdString();
}

bool IsTokenHash(std::string_view stored) { return stored.starts_with(kHashTag); }

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // The XORs are ORed over every position, so the result is zero only when all bytes match.
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

TokenCheck::TokenCheck(std::string_view stored)
{
    if (stored.empty()) return;
    if (IsTokenHash(stored)) {
        const QList<QByteArray> parts = QByteArray(stored.data() + kHashTag.size(),
                                                   static_cast<qsizetype>(stored.size() - kHashTag.size()))
                                            .split('$');
        // Anything other than exactly two parts leaves hash empty and falls into the check below.
        if (parts.size() == 2) {
            salt = QByteArray::fromBase64(parts[0]);
            hash = QByteArray::fromBase64(parts[1]);
        }
        // A SHA-256 digest is 32 bytes; a missing or wrong-length part does not give that.
        if (hash.size() != 32) {
            // A damaged hash accepts no token, yet a token stays required.
            salt = RandomBytes(kSaltBytes);
            // Not empty, so IsSet stays true and AUTH remains required.
            hash = QByteArray(32, '\0');
        }
        return;
    }
    // A value kept in clear is hashed at once, so Accepts compares digests in both cases.
    salt = RandomBytes(kSaltBytes);
    hash = Digest(salt, stored);
}

// A default-made check has an empty hash, so IsSet is false and no token is accepted.
bool TokenCheck::Accepts(std::string_view token) const
{
    // Hashes have one length: the comparison tells nothing of the token's.
    return IsSet() && SameBytes(Digest(salt, token), hash);
}

}  // namespace remote
