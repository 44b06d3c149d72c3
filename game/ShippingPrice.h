// The price the fruit sells for on the shipping day.
#pragma once

// Yen, from the five stats at shipping; may be 0 or negative.
int ShippingPrice(int water, int traitA, int traitB, int traitC, int traitD);
