#pragma once
// A DOS program of 89 bytes that stands in for a game in DOSBox: it writes
// its command tail into TAIL.TXT, then the first bytes (up to 128) of the
// levels data file MAPHEAD.WL6 as it finds it, and exits. So one file shows
// both what the game was started with and which data files were in place.
#include <cstdint>
#include <string>

namespace td::test {

// Where the pieces sit in the program's segment: a .COM is loaded at 100h,
// right after its program segment prefix, whose byte 80h holds the length
// of the command tail and 81h the tail itself.
constexpr std::uint16_t kComOrigin = 0x100;
constexpr std::uint16_t kTailNameAt = 0x144;  // "TAIL.TXT", 0
constexpr std::uint16_t kDataNameAt = 0x14D;  // "MAPHEAD.WL6", 0
constexpr std::uint16_t kBufferAt = 0x159;    // 128 bytes past the end of the file

constexpr char Low(std::uint16_t word) { return static_cast<char>(word & 0xff); }
constexpr char High(std::uint16_t word) { return static_cast<char>(word >> 8); }

inline constexpr char kTailComCode[] = {
    '\xB4', '\x3C',                               // 100 mov ah,3Ch        create a file
    '\x31', '\xC9',                               // 102 xor cx,cx         with no attributes
    '\xBA', Low(kTailNameAt), High(kTailNameAt),  // 104 mov dx,TAIL.TXT
    '\xCD', '\x21',                               // 107 int 21h           AX = its handle
    '\x89', '\xC7',                               // 109 mov di,ax         kept in DI
    '\x89', '\xC3',                               // 10B mov bx,ax
    '\xB4', '\x40',                               // 10D mov ah,40h        write
    '\x8A', '\x0E',           '\x80',
    '\x00',                                       // 10F mov cl,[0080h]    the tail's length (CH is 0)
    '\xBA', '\x81',           '\x00',             // 113 mov dx,0081h      the tail
    '\xCD', '\x21',                               // 116 int 21h
    '\xB8', '\x00',           '\x3D',             // 118 mov ax,3D00h      open for reading
    '\xBA', Low(kDataNameAt), High(kDataNameAt),  // 11B mov dx,MAPHEAD.WL6
    '\xCD', '\x21',                               // 11E int 21h
    '\x72', '\x17',                               // 120 jc 139h           no such file: close and end
    '\x89', '\xC3',                               // 122 mov bx,ax         the data file's handle
    '\xB4', '\x3F',                               // 124 mov ah,3Fh        read
    '\xB9', '\x80',           '\x00',             // 126 mov cx,0080h      up to 128 bytes
    '\xBA', Low(kBufferAt),   High(kBufferAt),    // 129 mov dx,buffer
    '\xCD', '\x21',                               // 12C int 21h           AX = bytes read
    '\x89', '\xC1',                               // 12E mov cx,ax
    '\x89', '\xFB',                               // 130 mov bx,di         TAIL.TXT again
    '\xB4', '\x40',                               // 132 mov ah,40h        write them
    '\xBA', Low(kBufferAt),   High(kBufferAt),    // 134 mov dx,buffer
    '\xCD', '\x21',                               // 137 int 21h
    '\x89', '\xFB',                               // 139 mov bx,di
    '\xB4', '\x3E',                               // 13B mov ah,3Eh        close TAIL.TXT
    '\xCD', '\x21',                               // 13D int 21h
    '\xB8', '\x00',           '\x4C',             // 13F mov ax,4C00h      exit with code 0
    '\xCD', '\x21',                               // 142 int 21h
};
// A changed instruction must not move the names from where the code finds them.
static_assert(sizeof kTailComCode == kTailNameAt - kComOrigin);
static_assert(kDataNameAt == kTailNameAt + sizeof "TAIL.TXT" && kBufferAt == kDataNameAt + sizeof "MAPHEAD.WL6");

inline std::string TailComProgram() {
  std::string program(kTailComCode, sizeof kTailComCode);
  program.append("TAIL.TXT", sizeof "TAIL.TXT");  // the terminating 0 included
  program.append("MAPHEAD.WL6", sizeof "MAPHEAD.WL6");
  return program;
}

}  // namespace td::test
