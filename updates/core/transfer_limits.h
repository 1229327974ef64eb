#pragma once

#include <cstdint>

#include "signature.h"

namespace updates {

// What one transfer from the download site may take: a site that sends without end or trickles
// must not make a program grow until it fails, nor keep it waiting for ever.
struct TransferLimit {
  std::int64_t maxBytes;
  int maxMilliSeconds;  // from the start of the transfer to its end
};

// The limits of each kind of file the site serves, at sizes each kind can have.
struct TransferLimits {
  TransferLimit versionFile;       // "0.11" and a line break
  TransferLimit manifest;          // a few Key=Value lines
  TransferLimit signature;         // 64 bytes
  TransferLimit package;           // a version's files
  TransferLimit runtimeInstaller;  // the installer of the shared runtime components
};

// The limits the programs use.
constexpr TransferLimits kTransferLimits{
    {4 * 1024, 30 * 1000},
    {16 * 1024, 60 * 1000},
    {static_cast<std::int64_t>(kSignatureSize), 60 * 1000},
    {std::int64_t{256} * 1024 * 1024, 30 * 60 * 1000},
    {std::int64_t{512} * 1024 * 1024, 30 * 60 * 1000},
};

}  // namespace updates
