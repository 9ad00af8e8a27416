sub main()
    dim message
    message = "Hello from the classifier sample"
    msgbox message
end sub

main
