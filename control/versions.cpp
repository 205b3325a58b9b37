// versions.cpp - reading a description's version triple.
#include "versions.h"

#include "platform/framework/propexchange.h"

// Splits the exchange's version word into major and minor, then reads the revision from the same
// exchange.
void ReadVersion(QelVersion& version, CPropExchange* px, short default_revision)
{
    DWORD word = px->GetVersion();
    version.major = HIWORD(word);
    version.minor = LOWORD(word);
    version.revision = 0;
    // 0x00010000 is 1.0, which still has no revision.
    if (word > 0x00010000) {
        short revision = default_revision;
        PX_Short(px, "_Revision", revision, default_revision);
        version.revision = (WORD)revision;
    }
}
