/*
 * Checks signing and verification with Ed25519 keys: a generated SigningKey signs, and
 * VerifySignature accepts only that key's signature over the exact message. Public and private
 * keys are read from PEM, and PublicKey::FromPem accepts only Ed25519. The built-in MakerKey must
 * differ from any test key, and Sha256Hex must give the known lower-case hex digests.
 */
#include "signature.h"

#include <gtest/gtest.h>

#include "digest.h"
#include "maker_key.h"
#include "signing_key.h"

namespace {

TEST(Signature, AcceptsOnlyTheSignersSignatureOfTheWholeMessage) {
  const updates::SigningKey maker = updates::SigningKey::Generate();
  const updates::SigningKey other = updates::SigningKey::Generate();
  // The 1000 trailing NUL bytes make verification depend on the whole length, not on text up to
  // the first NUL.
  const std::string message = "package bytes\n" + std::string(1000, '\0');
  const std::string signature = maker.Sign(message);

  EXPECT_TRUE(updates::VerifySignature(maker.Public(), message, signature));
  EXPECT_FALSE(updates::VerifySignature(other.Public(), message, signature));
  // Both the key and the message are right, but the signature comes from another key.
  EXPECT_FALSE(updates::VerifySignature(maker.Public(), message, other.Sign(message)));
  EXPECT_FALSE(updates::VerifySignature(maker.Public(), message + "x", signature));
  // The message without its first byte, beside the appended byte above: any change in length must
  // fail.
  EXPECT_FALSE(updates::VerifySignature(maker.Public(), message.substr(1), signature));
  std::string flipped = signature;
  // Flips the lowest bit of byte 10.
  flipped[10] ^= 1;
  EXPECT_FALSE(updates::VerifySignature(maker.Public(), message, flipped));
  // An Ed25519 signature is 64 bytes, so this is one byte short and the next case is one byte
  // long.
  EXPECT_FALSE(updates::VerifySignature(maker.Public(), message, signature.substr(0, 63)));
  EXPECT_FALSE(updates::VerifySignature(maker.Public(), message, signature + "x"));
  EXPECT_FALSE(updates::VerifySignature(maker.Public(), message, ""));
}

TEST(Signature, PublicKeyReadsFromPemOnlyForEd25519) {
  const updates::SigningKey key = updates::SigningKey::Generate();
  const std::optional<updates::PublicKey> read = updates::PublicKey::FromPem(key.PublicPem());
  ASSERT_TRUE(read);
  // The key read back must hold the same raw bytes as the generated key's public half.
  EXPECT_EQ(read->raw(), key.Public().raw());
  EXPECT_FALSE(updates::PublicKey::FromPem(""));
  // Well-formed PEM armour around a body far too short to be a key.
  EXPECT_FALSE(
      updates::PublicKey::FromPem("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"));
  // Real keys of other kinds: RSA, and X25519, whose keys are as long as Ed25519's.
  EXPECT_FALSE(updates::PublicKey::FromPem(
      "-----BEGIN PUBLIC KEY-----\n"
      "MFwwDQYJKoZIhvcNAQEBBQADSwAwSAJBAMBb1BOUIdRokHhDPWHPUPhWrKaT/YUN\n"
      "QiRBeY6vqknZiu2z+JV/j1d6F4yxZHTycfK4UOeCAgs0kBvRUz/BCjsCAwEAAQ==\n"
      "-----END PUBLIC KEY-----\n"));
  EXPECT_FALSE(
      updates::PublicKey::FromPem("-----BEGIN PUBLIC KEY-----\n"
                                  "MCowBQYDK2VuAyEAmccrxhnIBPReS54Nxo4uq5TW1UCk5WgP2jjVGNpcBD8=\n"
                                  "-----END PUBLIC KEY-----\n"));
}

TEST(Signature, PrivateKeyRoundTripsThroughPem) {
  const updates::SigningKey key = updates::SigningKey::Generate();
  const std::optional<updates::SigningKey> read = updates::SigningKey::FromPem(key.PrivatePem());
  ASSERT_TRUE(read);
  EXPECT_TRUE(updates::VerifySignature(key.Public(), "m", read->Sign("m")));
  // The private-key reader refuses a public-key PEM.
  EXPECT_FALSE(updates::SigningKey::FromPem(key.PublicPem()));
}

TEST(Signature, BuiltInMakerKeyIsNoKeyATestMakes) {
  const updates::SigningKey test = updates::SigningKey::Generate();
  EXPECT_NE(updates::MakerKey().raw(), test.Public().raw());
  // The built-in key refuses a signature made by a freshly generated key.
  EXPECT_FALSE(updates::VerifySignature(updates::MakerKey(), "m", test.Sign("m")));
}

TEST(Digest, Sha256OfKnownTexts) {
  EXPECT_EQ(updates::Sha256Hex(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(updates::Sha256Hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
