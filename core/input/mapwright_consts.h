/*
 * Gives compile-time names to the numbers of the input mapping; the compiler cannot notice when
 * one of them disagrees with the mapping file. Action ids form one number space across their
 * groups, whereas element ids have a meaning only within one custom controller. Inside each
 * controller, axes and buttons share a single numbering without overlap. Always reach an element
 * through its own controller's struct, because the same number can be a different element on
 * another one.
 */
#pragma once

// Action, category, layout, player and custom-controller ids of the game's input mapping. The values
// must match the mapping file (content/Input/InputMapping.json).

namespace Grimhollow::Core::Input {

struct MapwrightConsts {
    // Default, UI and Gameplay together fill 112 to 131 without a repeat, and Debug stays below
    // them. The group is no part of the id, so a new action needs a number that is free in all
    // four.
    struct Actions {
        // Pause and action each have a left, a right and a sideless id. The sideless ones, 131 and
        // 130, lie outside the pairs and cannot be computed from them.
        struct Default {
            static constexpr int LEFT_PAUSE = 112;
            static constexpr int RIGHT_PAUSE = 113;
            static constexpr int PAUSE = 131;
            static constexpr int LEFT_ACTION_BUTTON = 126;
            static constexpr int RIGHT_ACTION_BUTTON = 127;
            static constexpr int ACTION_BUTTON = 130;
        };
        struct Debug {
            static constexpr int TOGGLECURSOR = 29;
            static constexpr int CYCLEDEBUGCANVAS = 35;
            static constexpr int EDITORPAUSE = 41;
            static constexpr int SUMMONDEBUGMENU = 43;
            static constexpr int MOVEAXISX = 58;
            static constexpr int MOVEAXISY = 59;
            static constexpr int LOOKAXISX = 60;
            static constexpr int LOOKAXISY = 61;
            static constexpr int TIMESCALEAXIS = 62;
            static constexpr int MODIFIER1 = 63;
            static constexpr int SKIPCOMBAT = 64;
            static constexpr int TOGGLEFORGE = 67;
            static constexpr int DELETE = 68;
            static constexpr int SWITCHWEAPON = 101;
        };
        struct UI {
            static constexpr int LEFT_UI_SELECT = 114;
            static constexpr int RIGHT_UI_SELECT = 115;
            // The cancel pair runs the other way round from its neighbours.
            static constexpr int LEFT_UI_CANCEL = 117;
            // Select is 114 left and 115 right, but cancel is 117 left and 116 right. Adding one
            // to a left id to get the right one would turn LEFT_UI_CANCEL into 118, which is
            // LEFT_UI_VERTICAL.
            static constexpr int RIGHT_UI_CANCEL = 116;
            static constexpr int LEFT_UI_VERTICAL = 118;
            static constexpr int RIGHT_UI_VERTICAL = 119;
            static constexpr int LEFT_UI_HORIZONTAL = 128;
            static constexpr int RIGHT_UI_HORIZONTAL = 129;
        };
        struct Gameplay {
            static constexpr int LEFT_SHOOT = 120;
            static constexpr int RIGHT_SHOOT = 121;
            static constexpr int LEFT_EJECT_MAG = 122;
            static constexpr int RIGHT_EJECT_MAG = 123;
            static constexpr int LEFT_GRAB = 124;
            static constexpr int RIGHT_GRAB = 125;
        };
    };

    // The value 2 is not defined here, so do not loop over these as a dense range.
    struct Categories {
        static constexpr int DEFAULT = 0;
        static constexpr int UI = 1;
        static constexpr int DEBUG = 3;
        static constexpr int GAMEPLAY = 4;
    };

    // The default is 0 for all four controller kinds, so a layout id alone does not tell which
    // kind it belongs to.
    struct Layouts {
        struct Joystick {
            static constexpr int DEFAULT = 0;
        };
        struct Keyboard {
            static constexpr int DEFAULT = 0;
        };
        struct Mouse {
            static constexpr int DEFAULT = 0;
        };
        struct CustomController {
            static constexpr int DEFAULT = 0;
        };
    };

    // PLAYER0 is the id under which InputPlayerManager creates its single player; asking that
    // manager for SYSTEM throws.
    struct Players {
        static constexpr int SYSTEM = 9999999;
        static constexpr int PLAYER0 = 0;
    };

    // Source ids run from 0 to 6 without a repeat, though not in the order of declaration. NAME,
    // SOURCEID and TYPEGUID appear together in the set-up log line that the creation service's
    // test expects for the Valve Index, so changing them there means changing the test too.
    struct CustomControllers {
        // The element ids shared by the thumbstick controllers.
        struct ThumbstickAxis {
            // The step from left to right is not constant: trigger and grip are 11 apart (0 and
            // 11, 1 and 12), the thumbstick axes only 1 apart (2 and 3, 13 and 14).
            static constexpr int LEFT_TRIGGER = 0;
            static constexpr int LEFT_GRIP = 1;
            static constexpr int LEFT_THUMBSTICK_X = 2;
            static constexpr int RIGHT_THUMBSTICK_X = 3;
            static constexpr int RIGHT_TRIGGER = 11;
            static constexpr int RIGHT_GRIP = 12;
            static constexpr int LEFT_THUMBSTICK_Y = 13;
            static constexpr int RIGHT_THUMBSTICK_Y = 14;
        };
        // These ids fit between those of the axes: 4 to 8, 10 and 15, with 9 used by neither.
        // Several controllers alias or inherit this set, so an edit here reaches all of them.
        struct ThumbstickButton {
            static constexpr int A_BUTTON = 4;
            static constexpr int B_BUTTON = 5;
            static constexpr int X_BUTTON = 6;
            static constexpr int Y_BUTTON = 7;
            static constexpr int RIGHT_THUMBSTICK_CLICK = 8;
            static constexpr int MENU_BUTTON = 10;
            static constexpr int LEFT_THUMBSTICK_CLICK = 15;
        };

        // Has the same element ids as the OpenXR entry for this controller and differs only in its
        // identity, with source id 0 here and 4 there.
        struct OculusVr_OculusTouchController {
            static constexpr const char* NAME = "OculusVr_OculusTouchController";
            static constexpr int SOURCEID = 0;
            static constexpr const char* TYPEGUID = "c3340069-1199-4935-9b6b-c0b5ee501f41";
            using Axis = ThumbstickAxis;
            using Button = ThumbstickButton;
        };
        struct OpenXr_OculusTouchController {
            static constexpr const char* NAME = "OpenXr_OculusTouchController";
            static constexpr int SOURCEID = 4;
            static constexpr const char* TYPEGUID = "1f73c5aa-36d6-4009-a4fc-781e8ed044cc";
            using Axis = ThumbstickAxis;
            using Button = ThumbstickButton;
        };
        struct OpenXr_HpReverbG2Controller {
            static constexpr const char* NAME = "OpenXr_HpReverbG2Controller";
            static constexpr int SOURCEID = 2;
            static constexpr const char* TYPEGUID = "6673ae91-2b86-4abd-93cd-abb49348699b";
            using Axis = ThumbstickAxis;
            using Button = ThumbstickButton;
        };
        struct OpenXr_ValveIndexController {
            static constexpr const char* NAME = "OpenXr_ValveIndexController";
            static constexpr int SOURCEID = 3;
            static constexpr const char* TYPEGUID = "71ce6720-a464-49b4-830b-27b2c93ac9da";
            // Inherits the eight shared axes and adds only the vertical touchpad ones, which makes
            // ten. On the generic controller 16 and 17 are LEFT_TOUCHPAD_X and LEFT_TOUCHPAD_Y
            // instead.
            struct Axis : ThumbstickAxis {
                static constexpr int LEFT_TOUCHPAD_Y = 16;
                static constexpr int RIGHT_TOUCHPAD_Y = 17;
            };
            // Stands alone instead of deriving from ThumbstickButton, so X_BUTTON, Y_BUTTON and
            // MENU_BUTTON do not compile here. The numbers still line up: left A and B have 6 and
            // 7, the ids of X and Y in the shared set.
            struct Button {
                static constexpr int RIGHT_A_BUTTON = 4;
                static constexpr int RIGHT_B_BUTTON = 5;
                static constexpr int LEFT_A_BUTTON = 6;
                static constexpr int LEFT_B_BUTTON = 7;
                static constexpr int RIGHT_THUMBSTICK_CLICK = 8;
                static constexpr int LEFT_THUMBSTICK_CLICK = 15;
            };
        };
        struct OpenXr_GenericVrController {
            static constexpr const char* NAME = "OpenXr_GenericVrController";
            static constexpr int SOURCEID = 5;
            static constexpr const char* TYPEGUID = "b0424620-f7a4-43e7-a6e9-67fbb9a79aea";
            // Both touchpad directions are added for each side, so this has twelve axes. The
            // Microsoft controller reuses the struct, and an edit here changes both.
            struct Axis : ThumbstickAxis {
                static constexpr int LEFT_TOUCHPAD_X = 16;
                static constexpr int LEFT_TOUCHPAD_Y = 17;
                static constexpr int RIGHT_TOUCHPAD_X = 18;
                static constexpr int RIGHT_TOUCHPAD_Y = 19;
            };
            // The D-pad runs up, down, right, left, from 20 on the left and from 24 on the right.
            // A right id is therefore the left one plus 4, as in 22 and 26 for D-pad right.
            struct Button : ThumbstickButton {
                static constexpr int LEFT_DPAD_UP = 20;
                static constexpr int LEFT_DPAD_DOWN = 21;
                static constexpr int LEFT_DPAD_RIGHT = 22;
                static constexpr int LEFT_DPAD_LEFT = 23;
                static constexpr int RIGHT_DPAD_UP = 24;
                static constexpr int RIGHT_DPAD_DOWN = 25;
                static constexpr int RIGHT_DPAD_RIGHT = 26;
                static constexpr int RIGHT_DPAD_LEFT = 27;
            };
        };
        struct OpenXr_MicrosoftMotionController {
            static constexpr const char* NAME = "OpenXr_MicrosoftMotionController";
            static constexpr int SOURCEID = 6;
            static constexpr const char* TYPEGUID = "8a49ad72-2351-49e9-a772-97fa6e803c74";
            using Axis = OpenXr_GenericVrController::Axis;
            // Ids 4 to 7 are absent, as there are no A, B, X or Y buttons in this set. The menu
            // button is split by side: the left one has 10, the shared set's MENU_BUTTON, and the
            // right one has 28, after the D-pad.
            struct Button {
                static constexpr int RIGHT_THUMBSTICK_CLICK = 8;
                static constexpr int LEFT_MENU_BUTTON = 10;
                static constexpr int LEFT_THUMBSTICK_CLICK = 15;
                static constexpr int LEFT_DPAD_UP = 20;
                static constexpr int LEFT_DPAD_DOWN = 21;
                static constexpr int LEFT_DPAD_RIGHT = 22;
                static constexpr int LEFT_DPAD_LEFT = 23;
                static constexpr int RIGHT_DPAD_UP = 24;
                static constexpr int RIGHT_DPAD_DOWN = 25;
                static constexpr int RIGHT_DPAD_RIGHT = 26;
                static constexpr int RIGHT_DPAD_LEFT = 27;
                static constexpr int RIGHT_MENU_BUTTON = 28;
            };
        };
        struct OpenXr_HtcViveController {
            static constexpr const char* NAME = "OpenXr_HtcViveController";
            static constexpr int SOURCEID = 1;
            static constexpr const char* TYPEGUID = "225a32a0-8758-47d9-b730-98852f3aa705";
            // Does not build on ThumbstickAxis, and the triggers start with the right: 0 is
            // RIGHT_TRIGGER here but LEFT_TRIGGER there.
            struct Axis {
                static constexpr int RIGHT_TRIGGER = 0;
                static constexpr int LEFT_TRIGGER = 1;
                static constexpr int LEFT_TOUCHPAD_X = 6;
                static constexpr int RIGHT_TOUCHPAD_X = 7;
                static constexpr int LEFT_TOUCHPAD_Y = 8;
                static constexpr int RIGHT_TOUCHPAD_Y = 9;
            };
            // The grips are buttons here, not axes as in the shared set. In every pair the right
            // id is the left plus one, so the D-pad alternates sides, unlike the generic
            // controller's blocks of four. For example, 20 is LEFT_TOUCHPAD_CLICK here and
            // LEFT_DPAD_UP there.
            struct Button {
                static constexpr int LEFT_GRIP = 4;
                static constexpr int RIGHT_GRIP = 5;
                static constexpr int LEFT_MENU_BUTTON = 10;
                static constexpr int RIGHT_MENU_BUTTON = 11;
                static constexpr int LEFT_DPAD_LEFT = 12;
                static constexpr int RIGHT_DPAD_LEFT = 13;
                static constexpr int LEFT_DPAD_RIGHT = 14;
                static constexpr int RIGHT_DPAD_RIGHT = 15;
                static constexpr int LEFT_DPAD_UP = 16;
                static constexpr int RIGHT_DPAD_UP = 17;
                static constexpr int LEFT_DPAD_DOWN = 18;
                static constexpr int RIGHT_DPAD_DOWN = 19;
                static constexpr int LEFT_TOUCHPAD_CLICK = 20;
                static constexpr int RIGHT_TOUCHPAD_CLICK = 21;
            };
        };
    };
};

}  // namespace Grimhollow::Core::Input
