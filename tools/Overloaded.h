// A visitor made of lambdas, one for each alternative of a variant.
#pragma once

template <typename... F> struct Overloaded : F...
{
    using F::operator()...;
};
template <typename... F> Overloaded(F...) -> Overloaded<F...>; // clang 14 needs the guide
