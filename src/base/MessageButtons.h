#pragma once

// The buttons a message box offers and the answer it gets.  They sit at the
// bottom of the build because the message table names each message's
// buttons, while only platform/MessageBox shows one.

enum class MessageButtons { Ok, OkCancel, YesNoCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };
