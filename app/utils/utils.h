#pragma once

#include "utils/app_info/app_facts.h"
#include "utils/assets/asset_utils.h"
#include "utils/brand/brand_settings.h"
#include "utils/connectivity/connectivity.h"
#include "utils/format/formatting.h"
#include "utils/share/share_utils.h"
#include "utils/toast/toast_utils.h"

// The shared operations of the application, reached as Utils::name. Each
// area keeps its operations in its own part (one base class per area, in
// its own files); an area adds its part to this list and nothing else.
class Utils : public FormattingUtils,
              public ToastUtils,
              public BrandUtils,
              public ShareUtils,
              public AppFactsUtils,
              public ConnectivityUtils,
              public AssetUtils {
public:
    Utils() = delete;
};
