// Payments and payment records.

namespace * com.dromel.messages
namespace py vtq.item.pay

/** Starts a payment. */
struct PayRequest {
  /** The operation; no value is sent by the client. */
  1: required i8 reqType
  /** The publisher (distribution channel) id. */
  2: optional i32 publisher_id
  /** Confirmation state; left unset by the client. */
  100: optional i8 confirmState
}

/** Payment configuration. */
struct PayResponse {
  /** Not read by the client. */
  1: required i8 respType
  /** Not read by the client. */
  2: optional i8 pay_type
  /** Not read by the client. */
  3: optional string pay_config
}

/** The player's payment records. */
struct PayRecordListResponse {
  /** Not read by the client. */
  1: required list<string> payRecordList
}
