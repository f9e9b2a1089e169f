#pragma once

#include "jet/JetContents.h"

// The helper's output (framing in src/jetread/JetDump.h) is outside input: parsed strictly, so
// that nothing but a complete, well-formed stream becomes contents.
namespace JetStream {

JetResult<JetContents> parse(const QByteArray &stream);

} // namespace JetStream
