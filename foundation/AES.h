// The AES block cipher of FIPS-197 for 128, 192 and 256-bit keys, one 16-byte
// block at a time. The string encryption of VADEvuzore enciphers each block
// of a stored text with it; it keeps no shared state.
#pragma once

#include "foundation/BrennixExport.h"

class BRENNIX_EXPORT AES
{
public:
    // An object without a key, for assignment.
    AES();
    // keySize in bytes: 16, 24 or 32; any other size leaves the object
    // without a key (Nk 0), and its Cipher/InvCipher write zeros.
    AES(int keySize, unsigned char* key);
    AES(const AES&) = default;
    AES& operator=(const AES&) = default;

    void Cipher(unsigned char* in, unsigned char* out);
    void InvCipher(unsigned char* in, unsigned char* out);
    // Expand the given key first, then as above.
    void Cipher(unsigned char* in, unsigned char* out, unsigned char* key, int keySize);
    void InvCipher(unsigned char* in, unsigned char* out, unsigned char* key, int keySize);

    static const unsigned char Sbox[256];
    static const unsigned char iSbox[256];
    static const unsigned char Rcon[11][4];

private:
    bool RunKeyExpansion(int keySize, const unsigned char* key);
    bool SetNbNkNr(int keySize);
    void KeyExpansion();
    void AddRoundKey(int round);
    void SubBytes();
    void ShiftRows();
    void MixColumns();
    void InvSubBytes();
    void InvShiftRows();
    void InvMixColumns();
    static void RotWord(unsigned char* word);
    static void SubWord(unsigned char* word);
    void loadState(const unsigned char* in);
    void storeState(unsigned char* out) const;

    static unsigned char gfmultby01(unsigned char b);
    static unsigned char gfmultby02(unsigned char b);
    static unsigned char gfmultby03(unsigned char b);
    static unsigned char gfmultby09(unsigned char b);
    static unsigned char gfmultby0b(unsigned char b);
    static unsigned char gfmultby0d(unsigned char b);
    static unsigned char gfmultby0e(unsigned char b);

    int Nb = 4;
    int Nk = 0;
    int Nr = 0;
    unsigned char key[32] = {};
    unsigned char w[240] = {};
    unsigned char State[4][4] = {};
};
