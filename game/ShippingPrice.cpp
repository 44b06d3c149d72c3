#include "game/ShippingPrice.h"

#include <cstdlib>

int ShippingPrice(int water, int traitA, int traitB, int traitC, int traitD)
{
    int bonus = 0;
    // A trait B that leans the same way as C against D earns a little more;
    // a trait B of 0 leans neither way.
    if (traitB > 0 && traitD > traitC) bonus += 10;
    if (traitB < 0 && traitC > traitD) bonus += 10;
    if (traitA == water) bonus += 30;

    const int gap = std::abs(traitC - traitD);
    const int balance = std::abs(50 - gap);
    int price = balance + 50 - traitA + water + std::abs(traitB) + bonus;
    // High prices are pressed down; price is positive here, so the division
    // drops the remainder as the floor of the half.
    if (price > 100) price = price / 2 + 20;
    return price;
}
