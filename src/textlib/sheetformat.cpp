/*
 * Implements the byte cipher: Encipher XORs with the key byte at i modulo 255, rotates right by
 * one and adds 0x20; Decipher undoes those steps in reverse order.
 */
#include "textlib/sheetformat.h"

namespace sheet {

void Decipher(unsigned char* pBytes, std::size_t nCount, const unsigned char* pKey) {
    for (std::size_t i = 0; i < nCount; ++i) {
        const unsigned char b = static_cast<unsigned char>(pBytes[i] - 0x20);
        const unsigned char rotated = static_cast<unsigned char>((b << 1) | (b >> 7));
        // Example with key byte 0x0F: 0x26 becomes 0x06, then 0x0C, then 0x03.
        pBytes[i] = rotated ^ pKey[i % kKeyUsed];
    }
}

void Encipher(unsigned char* pBytes, std::size_t nCount, const unsigned char* pKey) {
    for (std::size_t i = 0; i < nCount; ++i) {
        const unsigned char b = pBytes[i] ^ pKey[i % kKeyUsed];
        const unsigned char rotated = static_cast<unsigned char>((b >> 1) | (b << 7));
        pBytes[i] = static_cast<unsigned char>(rotated + 0x20);
    }
}

} // namespace sheet
