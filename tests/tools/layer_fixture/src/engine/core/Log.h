/*
 * Declares an empty type without includes, beneath the other layers.
 */
#pragma once
struct Log {};
