# Deployment values compiled into the program. Each one is a cache variable
# (ZOLVANI_<NAME>) and can be overridden at run time by an environment
# variable of the same name, which is how tests point the program at loopback.
#
# To add a setting: one zolvani_setting() line; it appears as Settings::<name>().
set(ZOLVANI_SETTING_ENTRIES "")
function(zolvani_setting name env default doc)
    set(ZOLVANI_${env} "${default}" CACHE STRING "${doc}")
    set(entry "    X(${name}, \"ZOLVANI_${env}\", R\"zvs(${ZOLVANI_${env}})zvs\")")
    set(ZOLVANI_SETTING_ENTRIES "${ZOLVANI_SETTING_ENTRIES}${entry} \\\n" PARENT_SCOPE)
endfunction()

zolvani_setting(apiHostUrl          API_HOST_URL          "https://api.zolvani.com"        "Main API host; the API root is this plus /api/")
zolvani_setting(chatWebsocketUrl    CHAT_WEBSOCKET_URL    "https://chat.zolvani.com"       "Channel-chat Socket.IO base address")
zolvani_setting(supportSocketUrl    SUPPORT_SOCKET_URL    ""                               "Support-chat Socket.IO base address; empty: the main API host")
zolvani_setting(liveClassSocketUrl  LIVE_CLASS_SOCKET_URL "https://live.zolvani.com"       "Live-class room Socket.IO base address")
zolvani_setting(challengeHostUrl    CHALLENGE_HOST_URL    "https://challenge.zolvani.com"  "Quiz-challenge API host")
zolvani_setting(challengeSocketUrl  CHALLENGE_SOCKET_URL  ""                               "Quiz-challenge Socket.IO base address; empty: the origin of the challenge host")
zolvani_setting(mathWorkoutHostUrl  MATH_WORKOUT_HOST_URL "https://maths.zolvani.com"      "Math-workout API host")
zolvani_setting(mathWorkoutSocketUrl MATH_WORKOUT_SOCKET_URL "https://maths.zolvani.com" "Math-game battle Socket.IO base address")
zolvani_setting(mathWorkoutImageUrl MATH_WORKOUT_IMAGE_URL ""                               "Base address of the math topics' pictures (empty: the math-workout host)")
zolvani_setting(translateServiceUrl TRANSLATE_SERVICE_URL "https://translate.zolvani.com" "Word-meaning (translate) service base address")
zolvani_setting(classNotesUrl       CLASS_NOTES_URL       "https://notes.zolvani.com"      "Class-notes service base address")
zolvani_setting(productWebUrl       PRODUCT_WEB_URL       "https://zolvani.com"            "Product web address (deep links, share texts)")
zolvani_setting(sitePlayerScriptUrl SITE_PLAYER_SCRIPT_URL "https://www.youtube.com/iframe_api" "The streaming site's embedded-player script (class player and shorts)")
zolvani_setting(sitePlayerThumbnailUrl SITE_PLAYER_THUMBNAIL_URL "https://i.ytimg.com/vi/%1/hqdefault.jpg" "The streaming site's still picture of a video; %1 is the video id")
zolvani_setting(storePageUrl        STORE_PAGE_URL        "https://zolvani.com/download"   "Store-page base address")
zolvani_setting(messengerChatUrl    MESSENGER_CHAT_URL    "https://wa.me/"                 "Messenger click-to-chat base address")
zolvani_setting(webCalendarUrl      WEB_CALENDAR_URL      "https://calendar.google.com/calendar/render" "Web calendar event-template address")
zolvani_setting(avatarServiceUrl    AVATAR_SERVICE_URL    "https://ui-avatars.com/api/"    "Generated-avatar service address")
zolvani_setting(customerId          CUSTOMER_ID           "781"                            "Tenant number sent as customer_id")
zolvani_setting(platformName        PLATFORM_NAME         "macOS"                          "Platform name the service expects (display form)")
zolvani_setting(platformKey         PLATFORM_KEY          "macos"                          "Platform name the service expects (key form)")
zolvani_setting(companyPostalAddress COMPANY_POSTAL_ADDRESS "4th Floor, Sector 62, Noida, Uttar Pradesh 201309, India" "Company postal address on the legal pages")
zolvani_setting(supportPhoneNumber  SUPPORT_PHONE_NUMBER  "+91 120 456 7890"               "Support phone number on the legal pages")
zolvani_setting(dnsResolverHost     DNS_RESOLVER_HOST     "dns.google"                     "Public DNS resolver named in the help centre's private-DNS advice")
zolvani_setting(imageUploadFolder   IMAGE_UPLOAD_FOLDER   "/admin/assets/uploads/"         "Path on the service under which question pictures are uploaded")
zolvani_setting(responseSheetHost   RESPONSE_SHEET_HOST   "digialm.com"                    "Domain of the exam boards' online response sheets (the rank calculator takes links of it and its subdomains)")

# Limits on what arrives from outside (bytes, milliseconds, levels).
zolvani_setting(maxApiAnswerBytes   MAX_API_ANSWER_BYTES  "33554432"                       "Largest API answer body accepted, in bytes")
zolvani_setting(maxPictureBytes     MAX_PICTURE_BYTES     "26214400"                       "Largest picture download accepted, in bytes")
zolvani_setting(maxSocketMessageBytes MAX_SOCKET_MESSAGE_BYTES "4194304"                   "Largest Socket.IO message accepted, in bytes")
zolvani_setting(socketReconnectAttempts SOCKET_RECONNECT_ATTEMPTS "10"                       "Reconnection attempts of a lost or unreachable Socket.IO connection before it is given up")
zolvani_setting(supportEchoTimeoutMs SUPPORT_ECHO_TIMEOUT_MS "15000"                  "How long a support message sent over the socket waits for the service's echo before it shows as failed, in milliseconds")
zolvani_setting(requestDeadline     REQUEST_DEADLINE_MS   "120000"                         "Overall deadline of one HTTP request or picture download, in ms")
zolvani_setting(htmlMaxDepth        HTML_MAX_DEPTH        "128"                            "Deepest element nesting of question HTML that is rendered as markup")
zolvani_setting(geocoderUrl         GEOCODER_URL          ""                               "GeocodeJSON geocoder base address (/reverse and /search); empty: no geocoding")

configure_file(${CMAKE_CURRENT_LIST_DIR}/zolvani_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/zolvani_settings.h @ONLY)
