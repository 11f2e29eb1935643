#pragma once

// The files built into the executable at build time (cmake/Embed.cmake
// generates the definition). Names are "Grafix/<file name>".
struct EmbeddedTableEntry {
    const char* name;
    const unsigned char* begin;
    const unsigned char* end;
};

const EmbeddedTableEntry* EmbeddedTable(int* count);
