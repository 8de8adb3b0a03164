/*
 * Builds one dispatch on the first call and returns that same object afterwards.
 */
#include "engine/decode/EngineDispatch.h"

void registerCommonDecoders(AnswerDispatch&)
{
}

const AnswerDispatch& engineDispatch()
{
    static const AnswerDispatch dispatch = [] {
        AnswerDispatch d;
        registerCommonDecoders(d);
        return d;
    }();
    return dispatch;
}
