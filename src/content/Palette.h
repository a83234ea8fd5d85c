/*
 * Holds each colour twice at compile time: as a constant for code, and as a named entry in a table
 * that Find scans for content. A misspelt constant stops the build, but a misspelt content name
 * only shows when ReadPaletteColor calls Find during a load and gets nothing back. Find returns a
 * copy, so whoever looked a colour up keeps that value. Changing a shade touches only its
 * constant, since the table entry is initialised from it.
 */
#pragma once
// The game's colours, in one place so the whole look can change here. Content refers to them
// by the names in kPaletteEntries ("awningRed"); code uses the constants. All sRGB (Color.h).
//
//   street and stall   kStreet .. kTruckWindow
//   street dressing    kKitchenTile .. kBikeLane
//   people             kChef .. kCustomerServed
//   stations, goods    kMachineLevel1 .. kProduct*
//   effects            kCoinGold .. kTapRing
//   screens            kUiPanel .. kUiShadow
#include <array>
#include <optional>
#include <string_view>

#include "engine/render/Color.h"

namespace content::palette {

using engine::Color;

// Street and stall.
inline constexpr Color kStreet = Color::FromHex(0x4A4E57);
inline constexpr Color kStreetLine = Color::FromHex(0xE8E2C8);
inline constexpr Color kSidewalk = Color::FromHex(0xB9B3A7);
inline constexpr Color kCurb = Color::FromHex(0x8E8A82);
inline constexpr Color kGrass = Color::FromHex(0x7DB65A);
inline constexpr Color kStallWood = Color::FromHex(0xB07A4A);
// Darker than kStallWood in all three channels (0xB07A4A to 0x7A4F2D). The two are independent
// literals, so recolouring the wood means choosing both again.
inline constexpr Color kStallWoodDark = Color::FromHex(0x7A4F2D);
inline constexpr Color kCounterTop = Color::FromHex(0xE9DCC3);
inline constexpr Color kAwningRed = Color::FromHex(0xD9443C);
inline constexpr Color kAwningWhite = Color::FromHex(0xF5F1E8);
inline constexpr Color kTruckBody = Color::FromHex(0xF2C14E);
inline constexpr Color kTruckTrim = Color::FromHex(0x3C6E91);
// The same value as kCharcoal further down. They are separate constants, so a change to the wheels
// does not reach the eyes and trousers, and a change meant for both has to be made twice.
inline constexpr Color kTruckWheel = Color::FromHex(0x2B2B2F);
inline constexpr Color kTruckWindow = Color::FromHex(0x9AD1E6);

// The street's dressing: buildings, paving, lamps, greenery, market goods and traffic.
inline constexpr Color kKitchenTile = Color::FromHex(0xE6E1D6);
inline constexpr Color kPaving = Color::FromHex(0xC9A98A);
// About 33 steps below kPaving in each channel: 0xC9 to 0xA8, 0xA9 to 0x88, 0x8A to 0x68. Nothing
// computes this, so a new kPaving needs a new dark shade to keep the same contrast.
inline constexpr Color kPavingDark = Color::FromHex(0xA88868);
inline constexpr Color kCobble = Color::FromHex(0x9C958C);
// Exactly 0x17 (23) below kSidewalk in each channel: 0xB9 to 0xA2, 0xB3 to 0x9C, 0xA7 to 0x90.
// That keeps the hue close and makes the joint a soft line; moving only one of the two changes how
// strongly it shows.
inline constexpr Color kSidewalkJoint = Color::FromHex(0xA29C90);
inline constexpr Color kBrick = Color::FromHex(0xB5573B);
inline constexpr Color kBrickDark = Color::FromHex(0x8C3F2B);
inline constexpr Color kFacadeCream = Color::FromHex(0xF0E2C4);
inline constexpr Color kFacadeBlue = Color::FromHex(0x8FB3C9);
inline constexpr Color kFacadeMint = Color::FromHex(0xA9D3B5);
inline constexpr Color kWindowDark = Color::FromHex(0x39506A);
inline constexpr Color kRoofGrey = Color::FromHex(0x5E6470);
inline constexpr Color kLampPost = Color::FromHex(0x2F4A3E);
inline constexpr Color kLampGlow = Color::FromHex(0xFFF1B8);
inline constexpr Color kLeaf = Color::FromHex(0x5E9E4A);
inline constexpr Color kLeafDark = Color::FromHex(0x467E3A);
inline constexpr Color kTrunk = Color::FromHex(0x6B4A31);
inline constexpr Color kPlanter = Color::FromHex(0xC46A43);
inline constexpr Color kSoil = Color::FromHex(0x5A3E2B);
inline constexpr Color kFlowerPink = Color::FromHex(0xF28DB2);
inline constexpr Color kFlowerYellow = Color::FromHex(0xF9D649);
inline constexpr Color kBinGreen = Color::FromHex(0x3F7D5A);
// The red and white awning colours are in the stall group above; content picks from all five by
// name in the same way, as the table has no groups.
inline constexpr Color kAwningBlue = Color::FromHex(0x3D7CC9);
inline constexpr Color kAwningGreen = Color::FromHex(0x4E9F5D);
inline constexpr Color kAwningYellow = Color::FromHex(0xF2B53C);
inline constexpr Color kCanvas = Color::FromHex(0xF3E6CF);
inline constexpr Color kCrate = Color::FromHex(0xC99A62);
inline constexpr Color kCarBlue = Color::FromHex(0x4C7BD9);
inline constexpr Color kCarRed = Color::FromHex(0xD8574A);
inline constexpr Color kBikeLane = Color::FromHex(0xA8685A);

// Chefs (two looks) and customers (a few shirt colours, a skin tone, and the served look).
inline constexpr Color kChef = Color::FromHex(0xF7F7F2);
inline constexpr Color kChefApron = Color::FromHex(0x5B8DD6);
inline constexpr Color kChefLevel2 = Color::FromHex(0xF4D35E);
inline constexpr Color kChefLevel2Apron = Color::FromHex(0xC8553D);
inline constexpr Color kSkin = Color::FromHex(0xF1C27D);
inline constexpr Color kCharcoal = Color::FromHex(0x2B2B2F);  // eyes, trousers, details
inline constexpr Color kCustomerA = Color::FromHex(0x6CA0DC);
inline constexpr Color kCustomerB = Color::FromHex(0xE07A5F);
inline constexpr Color kCustomerC = Color::FromHex(0x81B29A);
inline constexpr Color kCustomerD = Color::FromHex(0xB388C9);
inline constexpr Color kCustomerE = Color::FromHex(0xF2CC8F);
inline constexpr Color kCustomerServed = Color::FromHex(0x9BE38F);

// Machines (two levels) and products.
inline constexpr Color kMachineLevel1 = Color::FromHex(0xA7B1BC);
inline constexpr Color kMachineLevel2 = Color::FromHex(0x4FB3BF);
inline constexpr Color kMachineMetal = Color::FromHex(0xD0D6DC);
inline constexpr Color kMachineAccent = Color::FromHex(0xE4572E);
inline constexpr Color kMachineDark = Color::FromHex(0x3B3F46);
inline constexpr Color kMachineChrome = Color::FromHex(0xF2F5F8);
// Product files reach colours through their table names, such as "productBun", in imageColor and
// in each model piece's color. Renaming an entry without updating the content makes ParseProducts
// fail for the whole file, not just for the product that used the name.
inline constexpr Color kProductBun = Color::FromHex(0xD89A4E);
inline constexpr Color kProductDrink = Color::FromHex(0xC0392B);
inline constexpr Color kProductIceCream = Color::FromHex(0xF7C6D9);
inline constexpr Color kProductFries = Color::FromHex(0xF4C542);

// Effects.
inline constexpr Color kCoinGold = Color::FromHex(0xFFC83D);
inline constexpr Color kCoinShade = Color::FromHex(0xC98A12);
inline constexpr Color kSmoke = Color::FromHex(0xDADADA, 0.8f);
// Differs from kSmoke in both parts: the hex goes from 0xDADADA to the lighter 0xF0F0F0 and the
// second value from 0.8 to 0. Going from one to the other therefore lightens the smoke as well as
// fading it.
inline constexpr Color kSmokeFaded = Color::FromHex(0xF0F0F0, 0.0f);
inline constexpr Color kSparkle = Color::FromHex(0xFFF6C2);
inline constexpr Color kTapRing = Color::FromHex(0xFFFFFF, 0.7f);

// Screens: panels, text, buttons, bars and bubbles.
inline constexpr Color kUiPanel = Color::FromHex(0xFFF8EC);
inline constexpr Color kUiPanelDark = Color::FromHex(0x2F3640, 0.85f);
// On kUiPanel this gives a contrast of about 13:1, so the panel can be tinted a good deal before
// the text gets hard to read.
inline constexpr Color kUiText = Color::FromHex(0x2F2A26);
inline constexpr Color kUiTextLight = Color::FromHex(0xFFFFFF);
// Button colours are dark enough for white text at 4.5:1 or better.
inline constexpr Color kUiButton = Color::FromHex(0x2E7D32);
// White on this grey is about 6.2:1, and on kUiButton's green about 5.1:1. The green has the least
// room above 4.5:1, so work the ratio out again before making it lighter.
inline constexpr Color kUiButtonDisabled = Color::FromHex(0x616161);
inline constexpr Color kUiGreyed = Color::FromHex(0x9E9E9E);     // what switched-off art fades to
inline constexpr Color kUiPillShort = Color::FromHex(0xFDE8E6);  // a price the coins do not reach
// On kUiPillShort this red gives about 5.6:1. Change the two together, since a darker pill or a
// lighter red lowers that ratio.
inline constexpr Color kUiTextShort = Color::FromHex(0xB3261E);
inline constexpr Color kUiAccent = Color::FromHex(0xFF9F1C);
inline constexpr Color kUiShadow = Color::FromHex(0x000000, 0.35f);
inline constexpr Color kProgressBack = Color::FromHex(0x3A3A3A, 0.8f);
inline constexpr Color kProgressFill = Color::FromHex(0x6BD66B);
// The same white as kUiTextLight, but a constant of its own, so bubbles can be tinted without
// changing light text.
inline constexpr Color kBubble = Color::FromHex(0xFFFFFF);

// A content name is the constant's name without the k and with a small first letter: kAwningRed
// becomes "awningRed" and kUiPanel becomes "uiPanel". Keep to this for new entries, since nothing
// checks it.
struct PaletteEntry {
  // A view that owns no text. The entries point at string literals, which live as long as the
  // program; a name built at run time would have to be kept alive elsewhere.
  std::string_view name;
  Color color;
};

// Every colour above under its content name; a new colour goes in both places.
inline constexpr std::array kPaletteEntries = {
    PaletteEntry{"street", kStreet},
    PaletteEntry{"streetLine", kStreetLine},
    PaletteEntry{"sidewalk", kSidewalk},
    PaletteEntry{"curb", kCurb},
    PaletteEntry{"grass", kGrass},
    PaletteEntry{"stallWood", kStallWood},
    PaletteEntry{"stallWoodDark", kStallWoodDark},
    PaletteEntry{"counterTop", kCounterTop},
    PaletteEntry{"awningRed", kAwningRed},
    PaletteEntry{"awningWhite", kAwningWhite},
    PaletteEntry{"truckBody", kTruckBody},
    PaletteEntry{"truckTrim", kTruckTrim},
    PaletteEntry{"truckWheel", kTruckWheel},
    PaletteEntry{"truckWindow", kTruckWindow},
    PaletteEntry{"kitchenTile", kKitchenTile},
    PaletteEntry{"paving", kPaving},
    PaletteEntry{"pavingDark", kPavingDark},
    PaletteEntry{"cobble", kCobble},
    PaletteEntry{"sidewalkJoint", kSidewalkJoint},
    PaletteEntry{"brick", kBrick},
    PaletteEntry{"brickDark", kBrickDark},
    PaletteEntry{"facadeCream", kFacadeCream},
    PaletteEntry{"facadeBlue", kFacadeBlue},
    PaletteEntry{"facadeMint", kFacadeMint},
    PaletteEntry{"windowDark", kWindowDark},
    PaletteEntry{"roofGrey", kRoofGrey},
    PaletteEntry{"lampPost", kLampPost},
    PaletteEntry{"lampGlow", kLampGlow},
    PaletteEntry{"leaf", kLeaf},
    PaletteEntry{"leafDark", kLeafDark},
    PaletteEntry{"trunk", kTrunk},
    PaletteEntry{"planter", kPlanter},
    PaletteEntry{"soil", kSoil},
    PaletteEntry{"flowerPink", kFlowerPink},
    PaletteEntry{"flowerYellow", kFlowerYellow},
    PaletteEntry{"binGreen", kBinGreen},
    PaletteEntry{"awningBlue", kAwningBlue},
    PaletteEntry{"awningGreen", kAwningGreen},
    PaletteEntry{"awningYellow", kAwningYellow},
    PaletteEntry{"canvas", kCanvas},
    PaletteEntry{"crate", kCrate},
    PaletteEntry{"carBlue", kCarBlue},
    PaletteEntry{"carRed", kCarRed},
    PaletteEntry{"bikeLane", kBikeLane},
    PaletteEntry{"chef", kChef},
    PaletteEntry{"chefApron", kChefApron},
    PaletteEntry{"chefLevel2", kChefLevel2},
    PaletteEntry{"chefLevel2Apron", kChefLevel2Apron},
    PaletteEntry{"skin", kSkin},
    PaletteEntry{"charcoal", kCharcoal},
    PaletteEntry{"customerA", kCustomerA},
    PaletteEntry{"customerB", kCustomerB},
    PaletteEntry{"customerC", kCustomerC},
    PaletteEntry{"customerD", kCustomerD},
    PaletteEntry{"customerE", kCustomerE},
    PaletteEntry{"customerServed", kCustomerServed},
    PaletteEntry{"machineLevel1", kMachineLevel1},
    PaletteEntry{"machineLevel2", kMachineLevel2},
    PaletteEntry{"machineMetal", kMachineMetal},
    PaletteEntry{"machineAccent", kMachineAccent},
    PaletteEntry{"machineDark", kMachineDark},
    PaletteEntry{"machineChrome", kMachineChrome},
    PaletteEntry{"productBun", kProductBun},
    PaletteEntry{"productDrink", kProductDrink},
    PaletteEntry{"productIceCream", kProductIceCream},
    PaletteEntry{"productFries", kProductFries},
    PaletteEntry{"coinGold", kCoinGold},
    PaletteEntry{"coinShade", kCoinShade},
    PaletteEntry{"smoke", kSmoke},
    PaletteEntry{"smokeFaded", kSmokeFaded},
    PaletteEntry{"sparkle", kSparkle},
    PaletteEntry{"tapRing", kTapRing},
    PaletteEntry{"uiPanel", kUiPanel},
    PaletteEntry{"uiPanelDark", kUiPanelDark},
    PaletteEntry{"uiText", kUiText},
    PaletteEntry{"uiTextLight", kUiTextLight},
    PaletteEntry{"uiButton", kUiButton},
    PaletteEntry{"uiButtonDisabled", kUiButtonDisabled},
    PaletteEntry{"uiGreyed", kUiGreyed},
    PaletteEntry{"uiPillShort", kUiPillShort},
    PaletteEntry{"uiTextShort", kUiTextShort},
    PaletteEntry{"uiAccent", kUiAccent},
    PaletteEntry{"uiShadow", kUiShadow},
    PaletteEntry{"progressBack", kProgressBack},
    PaletteEntry{"progressFill", kProgressFill},
    PaletteEntry{"bubble", kBubble},
};

// The colour content calls `name`, or nothing for a name the palette does not have.
constexpr std::optional<Color> Find(std::string_view name) {
  // Scans in table order and stops at the first match, so a second entry with the same name would
  // never be found and nothing would report it. "awningRed", for example, is the ninth entry
  // looked at. The cost grows with the table, which suits lookups made while loading.
  for (const PaletteEntry& entry : kPaletteEntries) {
    // The comparison is exact, including case: "AwningRed" and "kAwningRed" both miss.
    if (entry.name == name) return entry.color;
  }
  // An empty name ends here too, as no entry has one. The caller decides whether a miss is an
  // error.
  return std::nullopt;
}

}  // namespace content::palette
