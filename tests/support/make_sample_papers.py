#!/usr/bin/env python3
"""Writes the sample world's own papers and results of the daily quizzes and
the sample student's past AI tests (tests/data/service/api): each test's
questions and solutions, the student's result, answers, strengths, rank,
toppers, cohort, PDF state and, for a paused one, its pause record.

Run it again after changing a test below; the files are committed."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "data", "service", "api")
STUDENT = "64f1c2a9e3b7d81f2a6c9e01"

GK = [
    ("Which river is known as the Dakshin Ganga?", ["Krishna", "Godavari", "Kaveri", "Narmada"], 2),
    ("The Battle of Plassey was fought in", ["1757", "1764", "1857", "1761"], 1),
    ("Which planet is called the Red Planet?", ["Venus", "Jupiter", "Mars", "Mercury"], 3),
    ("The headquarters of the Reserve Bank of India is in", ["New Delhi", "Mumbai", "Kolkata", "Chennai"], 2),
    ("Which article of the Constitution abolishes untouchability?", ["Article 14", "Article 17", "Article 21", "Article 32"], 2),
    ("Loktak Lake is in", ["Manipur", "Assam", "Mizoram", "Tripura"], 1),
    ("Vitamin C is also known as", ["Retinol", "Calciferol", "Ascorbic acid", "Thiamine"], 3),
    ("Who wrote 'Discovery of India'?", ["Mahatma Gandhi", "B. R. Ambedkar", "Rabindranath Tagore", "Jawaharlal Nehru"], 4),
    ("Kathakali is a classical dance of", ["Kerala", "Tamil Nadu", "Odisha", "Andhra Pradesh"], 1),
    ("The SI unit of electric current is the", ["Volt", "Ohm", "Ampere", "Watt"], 3),
]


def product(i):
    a, b = 6 + i % 9, 7 + (i * 3) % 11
    right = a * b
    return (f"What is {a} &times; {b}?", [str(right), str(right + a), str(right - b), str(right + 10)], 1,
            f"{a} &times; {b} = {right}.")


def percent(i):
    p, n = (10, 20, 25, 40, 50)[i % 5], 80 + 20 * (i % 7)
    right = p * n // 100
    return (f"What is {p}% of {n}?", [str(right + 4), str(right), str(right * 2), str(right - 2)], 2,
            f"{p}/100 &times; {n} = {right}.")


def series(i):
    start, step = 2 + i % 5, 3 + i % 4
    terms = [start + step * k for k in range(4)]
    right = start + step * 4
    return (f"Which number comes next: {', '.join(map(str, terms))}, ?", [str(right - 1), str(right + step), str(right), str(right + 1)],
            3, f"Each term adds {step}: {terms[-1]} + {step} = {right}.")


def sales(i):
    jan, feb = 120 + 10 * i, 90 + 15 * (i % 6)
    right = jan + feb
    return (f"A shop sold {jan} units in January and {feb} in February. How many in all?",
            [str(right), str(right - 10), str(right + 10), str(right + 20)], 1, f"{jan} + {feb} = {right}.")


def gk(i):
    q, options, answer = GK[i % len(GK)]
    return q, options, answer, f"The answer is {options[answer - 1]}."


def paper_questions(section, kind, count, marks, negative):
    made = []
    for i in range(count):
        text, options, answer, solution = kind(i)
        q = {"_id": f"{section}-q{i + 1:02d}", "marks": marks, "negative_marks": negative, "quesType": "text",
             "sec_id": section, "topic_id": f"topic-{kind.__name__}", "answerType": "optional",
             "question_en": f"<p>{text}</p>", "question_hi": f"<p>{text}</p>",
             "answer_en": str(answer), "answer_hi": str(answer),
             "solution_en": f"<p>{solution}</p>", "solution_hi": f"<p>{solution}</p>"}
        for n, option in enumerate(options, 1):
            q[f"option_en_{n}"] = f"<p>{option}</p>"
            q[f"option_hi_{n}"] = f"<p>{option}</p>"
        made.append(q)
    return made


# id, name, minutes, marks, negative marks, sections (id, name, kind, count),
# answered (how the student answered: a right answer every `right` of
# `out_of`, wrong otherwise, the last `skipped` left), paused with seconds left.
TESTS = [
    ("quiz-gk-today", "Daily GK Quiz", 10, 1, 0.25, [("sec-gk", "General Awareness", gk, 10)], (3, 4, 2), None),
    ("quiz-maths-today", "Daily Maths Quiz", 15, 1, 0.25, [("sec-maths", "Quantitative Aptitude", product, 15)], (4, 5, 1), None),
    ("ai-ssc-cgl-full-02", "AI Full Test \u00b7 SSC CGL", 60, 2, 0.5,
     [("sec-quant", "Quantitative Aptitude", percent, 50), ("sec-reasoning", "General Intelligence and Reasoning", series, 50)],
     (3, 5, 10), None),
    ("ai-ssc-cgl-reasoning-03", "AI Sectional \u00b7 Reasoning", 25, 2, 0.5,
     [("sec-reasoning", "General Intelligence and Reasoning", series, 25)], (1, 2, 5), None),
    ("ai-ibps-po-quant-04", "AI Test \u00b7 Data Interpretation", 10, 2, 0.5,
     [("sec-di", "Data Interpretation", sales, 10)], (1, 1, 6), 420),
    ("ai-rrb-ntpc-ga-05", "AI Test \u00b7 General Awareness", 1, 2, 0.5, [("sec-ga", "General Awareness", gk, 1)], (1, 1, 0), None),
]


def write(path, answer):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(answer, out, ensure_ascii=False, indent=1)
        out.write("\n")


def make(test_id, name, minutes, marks, negative, sections, answered, paused):
    right, out_of, skipped = answered
    paper, results, answers, topics = [], [], [], []
    totals = {"correct": 0, "wrong": 0, "skipped": 0, "positive": 0, "negative": 0, "marks": 0}
    all_answered, all_not_answered = [], []
    for section_id, section_name, kind, count in sections:
        questions = paper_questions(section_id, kind, count, marks, negative)
        paper.append({"is_bi_langual": True, "section_id": section_id, "section_name": section_name, "skippable": True,
                      "series_time": minutes, "section_time": minutes, "series_name": name, "all_questions": questions})
        rows, not_rows, correct_ids, incorrect_ids = [], [], [], []
        for i, q in enumerate(questions):
            is_right = i % out_of < right
            row = {"q_id": q["_id"], "q_time": 20 + i % 40, "question_selection": "is_answered", "is_skip": "0",
                   "answer_type": "optional", "topic_id": q["topic_id"], "unique_id": "", "sec_id": section_id}
            if i >= count - skipped:
                not_rows.append(dict(row, q_ans="", question_selection="is_visited", is_skip="1"))
                continue
            row["q_ans"] = q["answer_en"] if is_right else str(int(q["answer_en"]) % 4 + 1)
            rows.append(row)
            (correct_ids if is_right else incorrect_ids).append(q["_id"])
        positive, lost = marks * len(correct_ids), negative * len(incorrect_ids)
        totals["correct"] += len(correct_ids)
        totals["wrong"] += len(incorrect_ids)
        totals["skipped"] += len(not_rows)
        totals["positive"] += positive
        totals["negative"] += lost
        totals["marks"] += marks * count
        all_answered += rows
        all_not_answered += not_rows
        shown = lambda rs: [{k: v for k, v in r.items() if k != "sec_id"} for r in rs]
        results.append({"section_id": section_id, "section_name": section_name, "correct_answers": len(correct_ids),
                        "wrong_answers": len(incorrect_ids), "attempted": len(rows), "all_questions": count,
                        "marks_obtained": positive - lost, "marks": marks * count, "total_time": 25 * count,
                        "total_positive_marks": positive, "total_negative_marks": -lost, "series_comment": "",
                        "correct_ids": correct_ids, "incorrect_ids": incorrect_ids, "partial_correct_ids": [],
                        "ansData": [{"q_id": r["q_id"], "q_ans": r["q_ans"]} for r in rows]})
        answers.append({"section_id": section_id, "section_name": section_name, "ansData": shown(rows),
                        "notAnsData": shown(not_rows), "correct_ids": correct_ids, "incorrect_ids": incorrect_ids,
                        "partial_correct_ids": [], "attempted": len(rows), "correct_answers": len(correct_ids),
                        "wrong_answers": len(incorrect_ids), "not_visited": 0,
                        "accuracy": round(100 * len(correct_ids) / max(1, len(rows))),
                        "total_positive_marks": positive, "total_negative_marks": lost,
                        "marks_obtained": positive - lost, "marks": marks * count, "total_time": 25 * count,
                        "all_questions": count})
        share = round(100 * len(correct_ids) / max(1, count))
        topics.append({"topic_id": f"topic-{kind.__name__}", "topic_name": section_name, "percentage": share,
                       "correctIds": correct_ids, "incorrectIds": incorrect_ids, "correct_answers": len(correct_ids),
                       "wrong_answers": len(incorrect_ids)})
    obtained = totals["positive"] - totals["negative"]
    top = totals["marks"]
    general = json.load(open(os.path.join(ROOT, "instructions", "series", "ssc-cgl-tier1-mock-01.json")))["data"]
    count = sum(s[3] for s in sections)
    english = (f"<p>This test has <b>{count} question{'s' if count != 1 else ''}</b> in {len(sections)} "
               f"section{'s' if len(sections) != 1 else ''} and lasts {minutes} minute{'s' if minutes != 1 else ''}. "
               f"Each right answer earns {marks} mark{'s' if marks != 1 else ''}; a wrong one loses {negative}.</p>")
    hindi = (f"<p>इस परीक्षा में {count} प्रश्न और {minutes} मिनट हैं। प्रत्येक सही उत्तर के {marks} अंक हैं; "
             f"गलत उत्तर पर {negative} अंक काटे जाएँगे।</p>")
    write(f"instructions/series/{test_id}.json",
          {"state": 200, "msg": "ok", "data": dict(general, testInstructionEnglish=english, testInstructionHindi=hindi,
                                                   newTestInstructionEnglish=english, newTestInstructionHindi=hindi)})
    write(f"series/questionsmob/{test_id}.json", {"state": 200, "msg": "Questions fetched", "data": paper})
    write(f"series/solution-questionsmob/{test_id}.json", {"state": 200, "msg": "Questions fetched", "data": paper})
    write(f"series/user-test-details/{test_id}/.json",
          {"state": 200, "msg": "ok", "data": {"analysis_date": "2026-12-15T10:37:00Z", "test_name": name}})
    write(f"user-test/get-result/{STUDENT}/{test_id}/1.json",
          {"state": 200, "msg": "ok", "correct": totals["correct"], "wrong": totals["wrong"], "skipped": totals["skipped"],
           "correct_time": 20 * totals["correct"], "wrong_time": 30 * totals["wrong"], "skipped_time": 5 * totals["skipped"],
           "total_positive_marks": totals["positive"], "total_negative_marks": -totals["negative"],
           "total_obtained": obtained, "total_marks": top, "overall_cutoff": round(top * 0.4, 2), "data": results})
    topper = [dict(r, correct_answers=r["all_questions"], wrong_answers=0, attempted=r["all_questions"],
                   marks_obtained=r["marks"], total_positive_marks=r["marks"], total_negative_marks=0,
                   correct_ids=[q["_id"] for q in p["all_questions"]], incorrect_ids=[],
                   ansData=[{"q_id": q["_id"], "q_ans": q["answer_en"]} for q in p["all_questions"]])
              for r, p in zip(results, paper)]
    write(f"user-test/get-result/u-topper-01/{test_id}/1.json",
          {"state": 200, "msg": "ok", "correct": sum(r["all_questions"] for r in results), "wrong": 0, "skipped": 0,
           "correct_time": 15 * sum(r["all_questions"] for r in results), "wrong_time": 0, "skipped_time": 0,
           "total_positive_marks": top, "total_negative_marks": 0, "total_obtained": top, "total_marks": top,
           "overall_cutoff": round(top * 0.4, 2), "data": topper})
    write(f"user-test/user-solution-new/{STUDENT}/{test_id}/1.json", {"state": 200, "message": "ok", "data": answers})
    strong = [t for t in topics if t["percentage"] >= 70]
    weak = [t for t in topics if t["percentage"] < 40]
    write(f"user-test/get-strengths-weaknesses/{STUDENT}/{test_id}/1.json",
          {"state": 200, "msg": "ok", "data": {"strong": strong, "average": [t for t in topics if t not in strong and t not in weak],
                                               "weak": weak}})
    write(f"user-test/rank-data/{STUDENT}/{test_id}/1/.json",
          {"state": 200, "msg": "ok", "data": {"percentile": 72.5, "topperData": {"rank": 1, "topper_id": "u-topper-01", "total_user": 640},
                                               "userData": {"rank": 177, "topper_id": "", "total_user": 640}}})
    toppers = [("u-topper-01", "Aarav Mehta"), ("u-02", "Sneha Iyer"), ("u-03", "Mohit Verma")]
    write(f"user-test/all-toppers/{test_id}/781.json",
          {"state": 200, "msg": "ok", "pagination": {"page": 1, "totalPages": 1, "limit": 20, "total": 3, "hasMore": False},
           "data": [{"rank": n + 1, "total_marks": top, "total_obtained": max(0, top - marks * (n + 1)), "user_id": who, "name": named,
                     "profile_pic": ""} for n, (who, named) in enumerate(toppers)]})
    step = max(1, top // 4)
    write(f"user-test/cohort-stats/{test_id}/1.json",
          {"state": 200, "data": {"maxScore": top, "readiness": 61, "totalTakers": 640, "median": round(top * 0.45, 2),
                                  "average": {"score": round(top * 0.42, 2), "accuracy": 55},
                                  "distribution": [{"from": f, "to": min(top, f + step), "count": c}
                                                   for f, c in zip(range(0, top, step), (90, 260, 210, 80))],
                                  "rankCurve": [{"score": 0, "rank": 640}, {"score": top // 2, "rank": 300}, {"score": top, "rank": 1}]}})
    write(f"user-test/get-user-series-attempted-count/{STUDENT}/{test_id}.json",
          {"state": 200, "message": "ok", "attempted_count": 0 if paused is not None else 1})
    weakest = min(topics, key=lambda t: t["percentage"])["topic_name"]
    write(f"mentor-notes/attempt/{test_id}/1.json",
          {"state": 200, "data": {"pending": False, "note": {"text": f"Spend two sessions on {weakest} before your next test.",
                                                             "mentor": {"name": "Ritika Sharma", "avatarUrl": None}}}})
    write(f"user-test/analysis-pdf/{test_id}.json", {"state": 200, "message": "ok", "data": None})
    if paused is not None:
        write(f"user-test/resume-test/{test_id}.POST.json",
              {"state": 200, "msg": "", "data": {"id": f"pause-{test_id}", "user_id": STUDENT, "series_id": test_id,
                                                 "package_id": "ai-pack-ibps", "status": 1,
                                                 "createdAt": "2026-12-08T17:45:00.000Z", "updatedAt": "2026-12-08T17:52:00.000Z",
                                                 "test_data": {"allsaveData": "", "seriesId": test_id,
                                                               "totalQuestions": len(all_answered), "totalTime": str(paused),
                                                               "allSections": [s[0] for s in sections],
                                                               "allAnswerData": all_answered, "allNotAnswerData": all_not_answered}}})


for test in TESTS:
    make(*test)
