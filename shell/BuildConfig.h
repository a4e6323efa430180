// Build-time settings in one place: the six ad-network values handed to the Java layer, the web
// service's base, and every store, web and social link. The values here are placeholders of the
// right shape; a release build replaces them.
#pragma once

namespace BuildConfig {

// Ad networks, in the order initGameViaNative hands them to the Java layer.
// First network: application id "<prefix><16-digit publisher>~<10 digits>", then three ad
// units "<prefix><publisher>/<10 digits>".
inline constexpr const char* kAdmobAppId = "ca-app-pub-0000000000000000~0000000000";
inline constexpr const char* kAdmobUnit1 = "ca-app-pub-0000000000000000/1111111111";
inline constexpr const char* kAdmobUnit2 = "ca-app-pub-0000000000000000/2222222222";
inline constexpr const char* kAdmobUnit3 = "ca-app-pub-0000000000000000/3333333333";
// Second network: application id (24 lower-case hex digits) and signature (40).
inline constexpr const char* kChartboostAppId = "000000000000000000000000";
inline constexpr const char* kChartboostSignature = "0000000000000000000000000000000000000000";

// The maker's web service: scheme and host, without a trailing slash.
inline constexpr const char* kWebServiceBase = "https://www.example.com";

// Store links.
inline constexpr const char* kStoreMakerSearch = "https://play.google.com/store/search?q=pub:Tovrel";
inline constexpr const char* kStoreThisGame =
    "https://play.google.com/store/apps/details?id=com.tovrel.vellora";
inline constexpr const char* kStoreHouseGame1 =
    "https://play.google.com/store/apps/details?id=com.tovrel.game1";
inline constexpr const char* kStoreHouseGame2 =
    "https://play.google.com/store/apps/details?id=com.tovrel.game2";
inline constexpr const char* kStoreHouseGame3 =
    "https://play.google.com/store/apps/details?id=com.tovrel.game3";

// The maker's social pages and its privacy policy ("/privacy-policy" on its web host).
inline constexpr const char* kFacebookPage = "https://www.facebook.com/tovrel";
inline constexpr const char* kTwitterPage = "https://twitter.com/tovrel";
inline constexpr const char* kYouTubeChannel =
    "https://www.youtube.com/channel/UC0000000000000000000000?sub_confirmation=1";
inline constexpr const char* kPrivacyPolicyPage = "https://www.example.com/privacy-policy";

}  // namespace BuildConfig
