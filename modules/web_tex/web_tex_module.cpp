#include "web_tex/web_tex_engine.h"

// What libApp looks up when it opens this module.
extern "C" Q_DECL_EXPORT TexEngine *zolvani_create_web_tex_engine()
{
    return new WebTexEngine;
}
