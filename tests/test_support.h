#pragma once
// Helpers shared by the unit tests.
