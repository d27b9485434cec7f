/* What a host lends to the library: its memory, and a place for messages. */
#ifndef MP2VDEC_CALLBACKS_H
#define MP2VDEC_CALLBACKS_H

#include <stddef.h>
#include <stdint.h>

/* The records of this interface have a fixed layout; a compiler that lays one out otherwise stops here. */
#ifdef __cplusplus
#define MP2VDEC_STATIC_ASSERT(condition) static_assert(condition, #condition)
#else
#define MP2VDEC_STATIC_ASSERT(condition) extern char mp2vdec_layout_check[(condition) ? 1 : -1]
#endif
#define MP2VDEC_ASSERT_SIZE(record, size) MP2VDEC_STATIC_ASSERT(sizeof(record) == (size))
#define MP2VDEC_ASSERT_OFFSET(record, field, offset) MP2VDEC_STATIC_ASSERT(offsetof(record, field) == (offset))

/* Returns a block of at least `size` bytes, aligned as malloc would, or null. `hint` is -1 and may be ignored. */
typedef void* (*ucc_alloc_fn_t)(void* context, uint64_t size, int32_t hint);

/* Takes back a block that the allocation callback gave. */
typedef void (*ucc_free_fn_t)(void* context, void* block);

/* Receives one message of the colour engine, as printf would. */
typedef void (*ucc_message_fn_t)(void* context, const char* format, ...);

/* Zero the record, then set what you supply. Unless both memory callbacks are set, malloc and free serve for both.
 * The callbacks may be called from the library's threads. */
typedef struct ucc_callbacks_t {
    void* context; /* the first argument of every callback */
    ucc_alloc_fn_t alloc;
    ucc_free_fn_t release;
    void* reserved0[3];
    ucc_message_fn_t error;
    void* reserved1;
    ucc_message_fn_t warning;
    ucc_message_fn_t info;
    void* reserved2[18];
} ucc_callbacks_t;

MP2VDEC_ASSERT_SIZE(ucc_callbacks_t, 224);
MP2VDEC_ASSERT_OFFSET(ucc_callbacks_t, alloc, 8);
MP2VDEC_ASSERT_OFFSET(ucc_callbacks_t, release, 16);
MP2VDEC_ASSERT_OFFSET(ucc_callbacks_t, error, 48);
MP2VDEC_ASSERT_OFFSET(ucc_callbacks_t, warning, 64);
MP2VDEC_ASSERT_OFFSET(ucc_callbacks_t, info, 72);

#endif
