#ifndef TANDRY_CLIENT_SSENCDEC_H
#define TANDRY_CLIENT_SSENCDEC_H

//! The packing alphabet's character at index 0 to 63 (letters of both cases, digits, '-' and '_',
//! all safe in a URL query and a form body, in the order the service decodes with); '\0' for any
//! other index.
char Tandry_SSEncDec_GetCharFromKeyByIndex(int index);

//! Packs a request text into the one form value that travels to the service: its bytes as one
//! stream of bits (least significant bit of byte 0 first), cut into groups of 6 bits from the
//! start (the last one completed with zero bits), each group replaced by the alphabet's
//! character at its value. 4 characters for every 3 bytes, no padding. A new zero-terminated
//! text (new[]; the caller frees it), or null for a null text or when it cannot be allocated.
char* SSEncDec_String2Blob(const char* text);

//! SSEncDec_String2Blob over length bytes, which may hold zero bytes.
char* SSEncDec_Bytes2Blob(const unsigned char* bytes, int length);

#endif
