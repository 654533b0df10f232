#pragma once

// Makes standard output and standard error binary, so that what the commands
// write reaches them byte for byte: on Windows, "\n" would otherwise become
// "\r\n". Nothing to do elsewhere.
void UseBinaryStandardStreams();
