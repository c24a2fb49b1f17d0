// A stand-in header.
#pragma once
