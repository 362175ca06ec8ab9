#pragma once

// The client's ciphers, digests, keys and signing in one include, for files that use several;
// each has a header of its own.
#include "core/utility/base64.h"
#include "core/utility/base_configure.h"
#include "core/utility/ciphers.h"
#include "core/utility/digests.h"
#include "core/utility/rsa_keys.h"
#include "core/utility/signing.h"
