#pragma once
// The remote-control token: made at random by the dialog, kept in the
// settings file only as a salted SHA-256 hash, and checked without a
// timing that depends on the bytes given.

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace remote {

// A typed token shorter than this is refused; a made one is longer.
inline constexpr int kMinTokenChars = 16;

// 128 random bits, as 22 characters of base64url.
QString NewToken();

// Why the dialog refuses the token; empty when it is fit (or empty: none).
QString TokenFault(const QString& token);

// "h1$<salt>$<hash>", base64 of 12 random bytes and of SHA-256(salt + token):
// 64 characters, as many as the stored column holds.
std::string HashToken(std::string_view token);
// Whether a stored value is a hash, not a token kept in clear by an earlier version.
bool IsTokenHash(std::string_view stored);

// Same length and bytes, every byte looked at whatever the first difference.
bool SameBytes(const QByteArray& a, const QByteArray& b);

// What the server checks AUTH against: a stored hash, or a token in clear
// (the command line's tests, a file of an earlier version), hashed here.
class TokenCheck {
public:
    TokenCheck() = default;
    explicit TokenCheck(std::string_view stored);

    bool IsSet() const { return !hash.isEmpty(); }
    bool Accepts(std::string_view token) const;

private:
    QByteArray salt;
    QByteArray hash;
};

}  // namespace remote
