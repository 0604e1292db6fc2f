// SPDX-License-Identifier: MIT
// Keeps the test support library non-empty while it has no sources of its own.
